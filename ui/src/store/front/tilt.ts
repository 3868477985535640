/** The promoted card's tilt towards the pointer: at most `max` degrees each way, none at the centre. */
export function tiltTowards(
  pointer: { x: number; y: number },
  box: { left: number; top: number; width: number; height: number },
  max = 4,
): { rotateX: number; rotateY: number } {
  if (!(box.width > 0 && box.height > 0)) return { rotateX: 0, rotateY: 0 };
  const clamp = (value: number) => Math.min(Math.max(value, -1), 1);
  // -1 … 1 from the left/top edge to the right/bottom edge.
  const across = clamp(((pointer.x - box.left) / box.width) * 2 - 1);
  const down = clamp(((pointer.y - box.top) / box.height) * 2 - 1);
  // The side under the pointer dips away from the viewer.
  return { rotateX: -down * max || 0, rotateY: across * max || 0 };
}

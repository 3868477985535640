/** A GIF's logical screen size: two little-endian 16-bit numbers at bytes 6–9 of its header. */
export function gifSize(header: ArrayBuffer): { width: number; height: number } {
  if (header.byteLength < 10) throw new Error("The GIF file is too short");
  const view = new DataView(header);
  return { width: view.getUint16(6, true), height: view.getUint16(8, true) };
}

// @vitest-environment node
import { describe, expect, it } from "vitest";
import { tiltTowards } from "./tilt";

const box = { left: 100, top: 50, width: 400, height: 200 };

describe("promoted card tilt", () => {
  it.each([
    [{ x: 300, y: 150 }, 0, 0],
    [{ x: 500, y: 150 }, 0, 4],
    [{ x: 100, y: 150 }, 0, -4],
    [{ x: 300, y: 50 }, 4, 0],
    [{ x: 300, y: 250 }, -4, 0],
    [{ x: 400, y: 100 }, 2, 2],
    // Outside the card (a late pointer event) stays within the limit.
    [{ x: 900, y: -300 }, 4, 4],
  ])("pointer %o → rotateX %f, rotateY %f", (pointer, rotateX, rotateY) => {
    expect(tiltTowards(pointer, box)).toEqual({ rotateX, rotateY });
  });

  it("does not tilt a card that has no size yet", () => {
    expect(tiltTowards({ x: 10, y: 10 }, { left: 0, top: 0, width: 0, height: 0 })).toEqual({ rotateX: 0, rotateY: 0 });
  });
});

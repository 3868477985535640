// @vitest-environment node
import { createHash, randomBytes } from "node:crypto";
import { describe, expect, it } from "vitest";
import { Sha256 } from "./sha256";

const text = (value: string) => new TextEncoder().encode(value);

describe("Sha256", () => {
  it.each([
    ["", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"],
    ["abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"],
    [
      "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
      "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1",
    ],
    [
      "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
      "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1",
    ],
  ])("hashes the standard vector %j", (input, digest) => {
    expect(new Sha256().update(text(input)).hex()).toBe(digest);
  });

  it("hashes a million 'a' fed in uneven pieces", () => {
    const hash = new Sha256();
    const piece = new Uint8Array(999).fill(0x61);
    let left = 1_000_000;
    while (left > 0) {
      const size = Math.min(left, piece.length);
      hash.update(piece.subarray(0, size));
      left -= size;
    }
    expect(hash.hex()).toBe("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  });

  it("matches Node's digest for random inputs split at random points", () => {
    let seed = 7;
    const random = (below: number) => {
      seed = (seed * 1103515245 + 12345) % 2 ** 31;
      return seed % below;
    };
    for (let round = 0; round < 60; round++) {
      // Lengths around the block and padding edges (55, 56, 63, 64, 65) come up often at these sizes.
      const input = randomBytes(random(round < 30 ? 130 : 20_000));
      const hash = new Sha256();
      let offset = 0;
      while (offset < input.length) {
        const size = Math.min(input.length - offset, random(200) + 1);
        hash.update(input.subarray(offset, offset + size));
        offset += size;
      }
      expect(hash.hex()).toBe(createHash("sha256").update(input).digest("hex"));
    }
  });

  it("takes empty pieces and refuses input after the digest", () => {
    const hash = new Sha256().update(new Uint8Array()).update(text("abc")).update(new Uint8Array());
    expect(hash.hex()).toBe("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    expect(hash.hex()).toBe("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    expect(() => hash.update(text("x"))).toThrow();
  });
});

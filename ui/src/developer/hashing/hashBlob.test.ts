import { createHash, randomBytes } from "node:crypto";
import { expect, it } from "vitest";
import { hashBlob } from "./hashBlob";

it("hashes a file slice by slice and reports each slice's end", async () => {
  const bytes = randomBytes(10_000);
  const progress: number[] = [];
  const digest = await hashBlob(new Blob([bytes]), (done) => progress.push(done), 4096);
  expect(digest).toBe(createHash("sha256").update(bytes).digest("hex"));
  expect(progress).toEqual([4096, 8192, 10_000]);
});

it("hashes an empty file without reading it", async () => {
  const progress: number[] = [];
  expect(await hashBlob(new Blob([]), (done) => progress.push(done))).toBe(
    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
  );
  expect(progress).toEqual([]);
});

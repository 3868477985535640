// A function's declared return type is checked on every call: a result that
// does not match fails the call instead of reaching the caller.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { startTestBackend, type TestBackend } from "./support/testBackend.ts";

describe("declared return types", () => {
  let t: TestBackend;
  before(async () => {
    t = await startTestBackend();
  });
  after(() => t.close());

  const CASES: Array<[string, unknown, RegExp | null]> = [
    ["a number passes", 3, null],
    ["a string is refused", "3", /ReturnsValidationError/],
    ["an object is refused", { value: 3 }, /ReturnsValidationError/],
    ["null is refused", null, /ReturnsValidationError/],
  ];
  for (const [name, value, expected] of CASES) {
    test(name, async () => {
      const call = t.backend.runQuery("probe:echoNumber", { value });
      if (expected === null) assert.equal(await call, value);
      else await assert.rejects(call, expected);
    });
  }
});

import assert from "node:assert/strict";
import { test } from "node:test";
import { v, type GenericValidator } from "convex/values";
import { validateValue, type ValidatorJson } from "../values/validate.ts";

const isId = (id: string, table: string) => id === `${table}-id`;
// `json` is the serialized form the backend receives; it is not in the public types.
const json = (validator: GenericValidator) => (validator as unknown as { json: ValidatorJson }).json;

const CASES: Array<[string, GenericValidator, unknown, RegExp | null]> = [
  ["string", v.string(), "x", null],
  ["string rejects number", v.string(), 1, /Path: \(root\)/],
  ["number rejects bigint", v.number(), 1n, /does not match/],
  ["int64", v.int64(), 5n, null],
  ["literal", v.literal("free"), "free", null],
  ["literal mismatch", v.literal("free"), "paid", /does not match/],
  ["id of its table", v.id("games"), "games-id", null],
  ["id of another table", v.id("games"), "users-id", /v\.id\("games"\)/],
  ["array element", v.array(v.number()), [1, "2"], /Path: \[1\]/],
  ["object ok", v.object({ a: v.string(), b: v.optional(v.number()) }), { a: "x" }, null],
  ["object missing field", v.object({ a: v.string() }), {}, /missing the required field `a`/],
  ["object extra field", v.object({ a: v.string() }), { a: "x", admin: true }, /extra field `admin`/],
  ["nested path", v.object({ p: v.object({ n: v.number() }) }), { p: { n: "1" } }, /Path: \.p\.n/],
  ["union", v.union(v.null(), v.string()), null, null],
  ["union mismatch", v.union(v.null(), v.string()), 3, /does not match/],
  ["record", v.record(v.string(), v.boolean()), { a: true }, null],
  ["record value", v.record(v.string(), v.boolean()), { a: 1 }, /Path: \.a/],
  ["bytes", v.bytes(), new ArrayBuffer(2), null],
  ["any", v.any(), { whatever: [1] }, null],
];

for (const [name, validator, value, expected] of CASES) {
  test(`validator: ${name}`, () => {
    const error = validateValue(json(validator), value as never, isId);
    if (expected === null) assert.equal(error, null);
    else assert.match(error ?? "", expected);
  });
}

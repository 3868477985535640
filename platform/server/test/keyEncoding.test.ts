import assert from "node:assert/strict";
import { test } from "node:test";
import { compareValues, type Value } from "convex/values";
import { encodeKey, prefixSuccessor } from "../values/keyEncoding.ts";

const bytes = (...b: number[]) => Uint8Array.from(b).buffer as ArrayBuffer;

// One or more values of every type, chosen around the edges of each order.
const VALUES: Array<Value | undefined> = [
  undefined,
  null,
  -(2n ** 63n),
  -1n,
  0n,
  1n,
  2n ** 63n - 1n,
  -Infinity,
  -1e300,
  -1.5,
  -0,
  0,
  5e-324,
  1,
  1.5,
  1e300,
  Infinity,
  false,
  true,
  "",
  "\u0000",
  "\u0000a",
  "a",
  "a\u0000",
  "ab",
  "b",
  "é",
  "😀",
  bytes(),
  bytes(0),
  bytes(0, 0),
  bytes(1),
  bytes(255),
  [],
  [null],
  [1, 2],
  [1, 2, 3],
  [1, "a"],
  ["a"],
  {},
  { a: 1 },
  { a: 1, b: 2 },
  { a: 2 },
  { b: 0 },
];

test("encoded keys sort exactly like Convex orders the values", () => {
  for (const a of VALUES) {
    for (const b of VALUES) {
      const expected = Math.sign(compareValues(a, b));
      const actual = Math.sign(Buffer.compare(encodeKey([a]), encodeKey([b])));
      assert.equal(actual, expected, `${String(a)} vs ${String(b)}`);
    }
  }
});

test("tuples sort by their first differing element, shorter first", () => {
  const tuples: Array<Array<Value | undefined>> = [
    ["a"],
    ["a", undefined],
    ["a", null],
    ["a", 1],
    ["a", 1, "x"],
    ["a", 2],
    ["ab"],
    ["b", -1],
  ];
  for (let i = 0; i + 1 < tuples.length; i++) {
    assert.ok(Buffer.compare(encodeKey(tuples[i]), encodeKey(tuples[i + 1])) < 0, `${i}`);
  }
});

test("the prefix successor bounds exactly the keys that extend the prefix", () => {
  const prefix = encodeKey(["a"]);
  const successor = prefixSuccessor(prefix)!;
  for (const inside of [encodeKey(["a"]), encodeKey(["a", 1]), encodeKey(["a", "zzz", true])]) {
    assert.ok(Buffer.compare(prefix, inside) <= 0 && Buffer.compare(inside, successor) < 0);
  }
  for (const outside of [encodeKey(["a\u0000"]), encodeKey(["ab"]), encodeKey(["b"])]) {
    assert.ok(Buffer.compare(outside, successor) >= 0, "keys of longer strings are outside");
  }
  assert.equal(prefixSuccessor(Buffer.alloc(0)), null);
  assert.equal(prefixSuccessor(Buffer.from([0xff, 0xff])), null);
  assert.deepEqual(prefixSuccessor(Buffer.from([0x01, 0xff])), Buffer.from([0x02]));
});

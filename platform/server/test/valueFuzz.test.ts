// Seeded random values, validators and ids through the decoders the backend runs on client input.
// A decoder either answers or throws an Error with a message; what it accepts survives a round
// trip; the validator and the key encoder never fail on a decoded value.
import assert from "node:assert/strict";
import { test } from "node:test";
import { convexToJson, jsonToConvex, type JSONValue, type Value } from "convex/values";
import { fromJsonOrUndefined } from "../values/convexJson.ts";
import { newDocumentId, tableNumberOfId } from "../values/documentIds.ts";
import { encodeKey } from "../values/keyEncoding.ts";
import { describeValue, validateValue } from "../values/validate.ts";
import { randomJson, randomString, randomValidator, seededRandom } from "./support/randomInput.ts";

const SEED = 20261216;
const CASES = 3000;
const isId = (id: string) => tableNumberOfId(id) !== null;

function decode(json: unknown): { value?: Value | undefined; error?: Error } {
  try {
    return { value: fromJsonOrUndefined(json) };
  } catch (error) {
    assert.ok(error instanceof Error && error.message.length > 0, `a decoder threw a non-error: ${String(error)}`);
    return { error };
  }
}

test("random Convex JSON decodes or is refused with a message, and what decodes round-trips", () => {
  const random = seededRandom(SEED);
  let decoded = 0;
  for (let i = 0; i < CASES; i++) {
    const json = randomJson(random);
    const { value, error } = decode(json);
    if (error || value === undefined) continue;
    decoded++;
    const again = jsonToConvex(JSON.parse(JSON.stringify(convexToJson(value))) as JSONValue);
    assert.deepEqual(again, value, `case ${i}: ${JSON.stringify(json)}`);
    assert.equal(typeof describeValue(value), "string");
  }
  assert.ok(decoded > CASES / 10, `only ${decoded} of ${CASES} cases decoded: the generator no longer reaches the validator`);
});

test("validators answer null or a message for any decoded value, and index keys encode it", () => {
  const random = seededRandom(SEED + 1);
  for (let i = 0; i < CASES; i++) {
    const validator = randomValidator(random);
    const { value } = decode(randomJson(random));
    if (value === undefined) continue;
    const verdict = validateValue(validator, value, isId);
    assert.ok(verdict === null || (typeof verdict === "string" && verdict.length > 0), `case ${i}`);
    assert.ok(encodeKey([value]).length > 0);
  }
});

test("ids name the table they were made for, and random text names none or a whole table number", () => {
  const random = seededRandom(SEED + 2);
  for (let i = 0; i < CASES; i++) {
    const table = random.chance(0.5) ? random.int(200) : random.int(2 ** 31);
    assert.equal(tableNumberOfId(newDocumentId(table)), table);
    const text = randomString(random) + newDocumentId(random.int(100)).slice(random.int(8));
    const found = tableNumberOfId(text);
    assert.ok(found === null || (Number.isSafeInteger(found) && found >= 0), `case ${i}: ${JSON.stringify(text)}`);
  }
});

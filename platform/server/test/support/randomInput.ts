// Seeded random input for the protocol and value fuzz tests: the same seed gives the same cases,
// so a failure names the seed and case that reproduce it.
import { v, type GenericValidator } from "convex/values";
import type { Random } from "../../../shared/seededRandom.ts";
import type { ValidatorJson } from "../../values/validate.ts";

export { seededRandom, type Random } from "../../../shared/seededRandom.ts";

const AWKWARD_STRINGS = ["", "$integer", "$bytes", "$undefined", "_id", "__proto__", "constructor", "a.b", "\u0000", "é", "😀", "\ud800", "x".repeat(300)];
const AWKWARD_NUMBERS = [0, -0, 1, -1, 0.5, 2 ** 53, -(2 ** 53) - 2, 1e308, -1e-308, Number.MAX_SAFE_INTEGER];

export function randomString(random: Random): string {
  if (random.chance(0.4)) return random.pick(AWKWARD_STRINGS);
  let text = "";
  for (let i = random.int(12); i > 0; i--) text += String.fromCharCode(random.chance(0.8) ? 97 + random.int(26) : random.int(0x3000));
  return text;
}

function randomBase64(random: Random): string {
  const bytes = Buffer.alloc(random.pick([0, 1, 7, 8, 9, 16]));
  for (let i = 0; i < bytes.length; i++) bytes[i] = random.int(256);
  const text = bytes.toString("base64");
  return random.chance(0.15) ? text.slice(1) + "!" : text;
}

/** JSON text values, including Convex's `$integer`, `$bytes` and `$undefined` forms, valid or not. */
export function randomJson(random: Random, depth = 0): unknown {
  const leaf = depth > 3 || random.chance(0.4);
  if (leaf) {
    switch (random.int(5)) {
      case 0:
        return null;
      case 1:
        return random.chance(0.5);
      case 2:
        return random.pick(AWKWARD_NUMBERS);
      case 3:
        return randomString(random);
      default:
        return { [random.pick(["$integer", "$bytes", "$undefined", "$other"])]: random.chance(0.8) ? randomBase64(random) : randomJson(random, depth + 1) };
    }
  }
  if (random.chance(0.4)) return Array.from({ length: random.int(5) }, () => randomJson(random, depth + 1));
  const object: Record<string, unknown> = {};
  for (let i = random.int(5); i > 0; i--) object[randomString(random)] = randomJson(random, depth + 1);
  return object;
}

/** Validators as the `v` builders make them, serialized the way the backend receives them. */
export function randomValidator(random: Random, depth = 0): ValidatorJson {
  return (randomBuilder(random, depth) as unknown as { json: ValidatorJson }).json;
}

function randomBuilder(random: Random, depth: number): GenericValidator {
  const leaves = [v.null(), v.number(), v.int64(), v.boolean(), v.string(), v.bytes(), v.any(), v.id("messages"), v.literal("a"), v.literal(1), v.literal(false)];
  if (depth > 2 || random.chance(0.5)) return random.pick(leaves);
  switch (random.int(4)) {
    case 0:
      return v.array(randomBuilder(random, depth + 1));
    case 1:
      return v.record(v.string(), randomBuilder(random, depth + 1));
    case 2: {
      const fields: Record<string, GenericValidator> = {};
      for (let i = random.int(4); i > 0; i--) {
        const field = randomBuilder(random, depth + 1);
        fields[random.pick(["a", "b", "c", "n"])] = random.chance(0.3) ? v.optional(field as never) : field;
      }
      return v.object(fields);
    }
    default:
      return v.union(...Array.from({ length: 1 + random.int(3) }, () => randomBuilder(random, depth + 1)));
  }
}

// Turns a serialized `withIndex` range into a key range over the index.
import type { Value } from "convex/values";
import type { IndexDefinition } from "../storage/indexCatalog.ts";
import { fromJsonOrUndefined } from "../values/convexJson.ts";
import { encodeKey, prefixSuccessor } from "../values/keyEncoding.ts";

export interface RangeExpression {
  type: "Eq" | "Gt" | "Gte" | "Lt" | "Lte";
  fieldPath: string;
  value: unknown;
}

export interface KeyBounds {
  lo: Buffer;
  hi: Buffer | null;
  /** True when no key can satisfy the bounds. */
  empty: boolean;
}

function invalidRange(index: IndexDefinition, reason: string): Error {
  return new Error(
    `Invalid index range for index \`${index.name}\` on fields [${index.rangeFields.join(", ")}]: ${reason}`,
  );
}

export function boundsForRange(index: IndexDefinition, range: ReadonlyArray<RangeExpression>): KeyBounds {
  const equalities: Array<Value | undefined> = [];
  let position = 0;
  while (position < range.length && range[position].type === "Eq") {
    const expression = range[position];
    const expected = index.rangeFields[equalities.length];
    if (expression.fieldPath !== expected) {
      throw invalidRange(index, `\`eq("${expression.fieldPath}")\` is out of order; expected field \`${expected}\`.`);
    }
    equalities.push(fromJsonOrUndefined(expression.value));
    position++;
  }
  let lower: RangeExpression | undefined;
  let upper: RangeExpression | undefined;
  const boundField = index.rangeFields[equalities.length];
  for (const expression of range.slice(position)) {
    if (expression.type === "Eq") {
      throw invalidRange(index, "equality conditions must come before range conditions.");
    }
    if (expression.fieldPath !== boundField) {
      throw invalidRange(index, `range condition on \`${expression.fieldPath}\` must be on field \`${boundField}\`.`);
    }
    const isLower = expression.type === "Gt" || expression.type === "Gte";
    if (isLower ? lower : upper) {
      throw invalidRange(index, `more than one ${isLower ? "lower" : "upper"} bound.`);
    }
    if (isLower) lower = expression;
    else upper = expression;
  }
  const prefix = encodeKey(equalities);
  const withValue = (expression: RangeExpression) =>
    encodeKey([...equalities, fromJsonOrUndefined(expression.value)]);

  let lo: Buffer | null = prefix;
  if (lower) lo = lower.type === "Gte" ? withValue(lower) : prefixSuccessor(withValue(lower));
  let hi: Buffer | null = prefixSuccessor(prefix);
  if (upper) hi = upper.type === "Lt" ? withValue(upper) : prefixSuccessor(withValue(upper));

  if (lo === null) return { lo: prefix, hi: prefix, empty: true };
  const empty = hi !== null && Buffer.compare(lo, hi) >= 0;
  return { lo, hi, empty };
}

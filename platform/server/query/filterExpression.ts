// Evaluates the serialized expressions built by `q => q.eq(q.field("x"), 1)`.
import { compareValues, type Value } from "convex/values";
import { fromJsonOrUndefined } from "../values/convexJson.ts";
import { readFieldPath } from "../values/fieldPath.ts";

type Expression = Record<string, unknown>;
type Operand = Value | undefined;

function arithmetic(op: string, left: Operand, right: Operand): Value {
  if (typeof left === "number" && typeof right === "number") {
    switch (op) {
      case "$add": return left + right;
      case "$sub": return left - right;
      case "$mul": return left * right;
      case "$div": return left / right;
      case "$mod": return left % right;
    }
  }
  if (typeof left === "bigint" && typeof right === "bigint") {
    switch (op) {
      case "$add": return left + right;
      case "$sub": return left - right;
      case "$mul": return left * right;
      case "$div":
        if (right === 0n) throw new Error("Division by zero in a filter expression.");
        return left / right;
      case "$mod":
        if (right === 0n) throw new Error("Division by zero in a filter expression.");
        return left % right;
    }
  }
  throw new Error(`Filter operator ${op.slice(1)} needs two numbers of the same type.`);
}

export function evaluate(expression: unknown, doc: Value): Operand {
  const node = expression as Expression;
  const [op] = Object.keys(node);
  const operand = node[op];
  const pair = () => {
    const [left, right] = operand as unknown[];
    return [evaluate(left, doc), evaluate(right, doc)] as const;
  };
  switch (op) {
    case "$literal":
      return fromJsonOrUndefined(operand);
    case "$field":
      return readFieldPath(doc, operand as string);
    case "$eq": { const [l, r] = pair(); return compareValues(l, r) === 0; }
    case "$neq": { const [l, r] = pair(); return compareValues(l, r) !== 0; }
    case "$lt": { const [l, r] = pair(); return compareValues(l, r) < 0; }
    case "$lte": { const [l, r] = pair(); return compareValues(l, r) <= 0; }
    case "$gt": { const [l, r] = pair(); return compareValues(l, r) > 0; }
    case "$gte": { const [l, r] = pair(); return compareValues(l, r) >= 0; }
    case "$add":
    case "$sub":
    case "$mul":
    case "$div":
    case "$mod": { const [l, r] = pair(); return arithmetic(op, l, r); }
    case "$neg": {
      const value = evaluate(operand, doc);
      if (typeof value === "number") return -value;
      if (typeof value === "bigint") return -value;
      throw new Error("Filter operator neg needs a number.");
    }
    case "$and":
      return (operand as unknown[]).every((part) => evaluate(part, doc) === true);
    case "$or":
      return (operand as unknown[]).some((part) => evaluate(part, doc) === true);
    case "$not":
      return evaluate(operand, doc) !== true;
    default:
      throw new Error(`Unknown filter operator ${op}.`);
  }
}

export function passesFilter(expression: unknown, doc: Value): boolean {
  return evaluate(expression, doc) === true;
}

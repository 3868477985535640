// Checks Convex values against the JSON form of `v.*` validators, as exported
// by registered functions (`exportArgs`/`exportReturns`) and by the schema.
import { convexToJson, jsonToConvex, type Value } from "convex/values";

export type ValidatorJson =
  | { type: "null" | "number" | "bigint" | "boolean" | "string" | "bytes" | "any" | "commitTs" }
  | { type: "literal"; value: unknown }
  | { type: "id"; tableName: string }
  | { type: "array"; value: ValidatorJson }
  | { type: "record"; keys: ValidatorJson; values: { fieldType: ValidatorJson } }
  | { type: "object"; value: Record<string, { fieldType: ValidatorJson; optional: boolean }> }
  | { type: "union"; value: ValidatorJson[] };

/** Answers whether `id` is a well-formed id of `table`. */
export type IdChecker = (id: string, table: string) => boolean;

export function describeValue(value: Value | undefined): string {
  if (value === undefined) return "undefined";
  try {
    const text = JSON.stringify(convexToJson(value));
    return text.length > 200 ? text.slice(0, 200) + "…" : text;
  } catch {
    return String(value);
  }
}

export function describeValidator(validator: ValidatorJson): string {
  switch (validator.type) {
    case "literal":
      return `v.literal(${JSON.stringify(validator.value)})`;
    case "id":
      return `v.id("${validator.tableName}")`;
    case "array":
      return `v.array(${describeValidator(validator.value)})`;
    case "record":
      return `v.record(${describeValidator(validator.keys)}, ${describeValidator(validator.values.fieldType)})`;
    case "object": {
      const fields = Object.entries(validator.value).map(([name, field]) => {
        const inner = describeValidator(field.fieldType);
        return `${name}: ${field.optional ? `v.optional(${inner})` : inner}`;
      });
      return `v.object({${fields.join(", ")}})`;
    }
    case "union":
      return `v.union(${validator.value.map(describeValidator).join(", ")})`;
    case "bigint":
      return "v.int64()";
    default:
      return `v.${validator.type}()`;
  }
}

function isPlainObject(value: unknown): value is Record<string, Value> {
  return (
    typeof value === "object" &&
    value !== null &&
    !Array.isArray(value) &&
    !(value instanceof ArrayBuffer)
  );
}

function mismatch(path: string, value: Value | undefined, validator: ValidatorJson) {
  return (
    `Value does not match validator.\nPath: ${path || "(root)"}\n` +
    `Value: ${describeValue(value)}\nValidator: ${describeValidator(validator)}`
  );
}

function literalMatches(expected: unknown, value: Value): boolean {
  return jsonToConvex(expected as never) === value;
}

/**
 * Returns null when `value` matches `validator`, else a message that names
 * the offending path.
 */
export function validateValue(
  validator: ValidatorJson,
  value: Value | undefined,
  isId: IdChecker,
  path = "",
): string | null {
  switch (validator.type) {
    case "any":
      return value === undefined ? mismatch(path, value, validator) : null;
    case "null":
      return value === null ? null : mismatch(path, value, validator);
    case "number":
      return typeof value === "number" ? null : mismatch(path, value, validator);
    case "bigint":
      return typeof value === "bigint" ? null : mismatch(path, value, validator);
    case "boolean":
      return typeof value === "boolean" ? null : mismatch(path, value, validator);
    case "string":
      return typeof value === "string" ? null : mismatch(path, value, validator);
    case "bytes":
      return value instanceof ArrayBuffer ? null : mismatch(path, value, validator);
    case "commitTs":
      return typeof value === "bigint" ? null : mismatch(path, value, validator);
    case "literal":
      return value !== undefined && literalMatches(validator.value, value)
        ? null
        : mismatch(path, value, validator);
    case "id":
      return typeof value === "string" && isId(value, validator.tableName)
        ? null
        : mismatch(path, value, validator);
    case "array": {
      if (!Array.isArray(value)) return mismatch(path, value, validator);
      for (let i = 0; i < value.length; i++) {
        const error = validateValue(validator.value, value[i], isId, `${path}[${i}]`);
        if (error) return error;
      }
      return null;
    }
    case "record": {
      if (!isPlainObject(value)) return mismatch(path, value, validator);
      for (const [key, entry] of Object.entries(value)) {
        if (entry === undefined) continue;
        const keyError = validateValue(validator.keys, key, isId, `${path}.${key}`);
        if (keyError) return keyError;
        const error = validateValue(validator.values.fieldType, entry, isId, `${path}.${key}`);
        if (error) return error;
      }
      return null;
    }
    case "object": {
      if (!isPlainObject(value)) return mismatch(path, value, validator);
      for (const [name, field] of Object.entries(validator.value)) {
        const fieldValue = value[name];
        if (fieldValue === undefined) {
          if (field.optional) continue;
          return (
            `Object is missing the required field \`${name}\`. Consider wrapping the field ` +
            `validator in \`v.optional(...)\` if this is expected.\n\n` +
            `Path: ${path || "(root)"}\nObject: ${describeValue(value)}\n` +
            `Validator: ${describeValidator(validator)}`
          );
        }
        const error = validateValue(field.fieldType, fieldValue, isId, `${path}.${name}`);
        if (error) return error;
      }
      for (const [name, fieldValue] of Object.entries(value)) {
        if (fieldValue !== undefined && !(name in validator.value)) {
          return (
            `Object contains extra field \`${name}\` that is not in the validator.\n\n` +
            `Path: ${path || "(root)"}\nObject: ${describeValue(value)}\n` +
            `Validator: ${describeValidator(validator)}`
          );
        }
      }
      return null;
    }
    case "union":
      return validator.value.some((member) => validateValue(member, value, isId, path) === null)
        ? null
        : mismatch(path, value, validator);
  }
}

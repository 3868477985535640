// Convex's JSON form of values, plus the `{"$undefined": null}` marker that
// patches and filter literals use for "no value".
import { convexToJson, jsonToConvex, type JSONValue, type Value } from "convex/values";

function isUndefinedMarker(json: unknown): boolean {
  return (
    typeof json === "object" &&
    json !== null &&
    !Array.isArray(json) &&
    Object.keys(json).length === 1 &&
    "$undefined" in json
  );
}

export function fromJsonOrUndefined(json: unknown): Value | undefined {
  return isUndefinedMarker(json) ? undefined : jsonToConvex(json as JSONValue);
}

/** Decodes a patch: top-level `$undefined` markers become undefined (remove the field). */
export function fromPatchJson(json: Record<string, unknown>): Record<string, Value | undefined> {
  const out: Record<string, Value | undefined> = {};
  for (const [key, fieldJson] of Object.entries(json)) {
    out[key] = fromJsonOrUndefined(fieldJson);
  }
  return out;
}

export function toJsonText(value: Value): string {
  return JSON.stringify(convexToJson(value));
}

/**
 * Decodes Convex JSON this backend wrote itself (stored documents, function
 * results), whose field names were checked when it was written. Only a text
 * with a string starting with `$` can hold an encoded int64, bytes or special
 * float; any other text is already the value.
 */
export function fromJsonText(text: string): Value {
  const json = JSON.parse(text) as JSONValue;
  return text.includes('"$') ? jsonToConvex(json) : (json as Value);
}

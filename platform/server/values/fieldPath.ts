import type { Value } from "convex/values";

/** Reads a dotted field path ("profile.name") from a document. */
export function readFieldPath(doc: Value | undefined, path: string): Value | undefined {
  let current: Value | undefined = doc;
  for (const part of path.split(".")) {
    if (current === null || typeof current !== "object" || Array.isArray(current) || current instanceof ArrayBuffer) {
      return undefined;
    }
    current = (current as Record<string, Value | undefined>)[part];
  }
  return current;
}

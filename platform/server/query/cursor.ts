// Pagination cursors: opaque strings naming a position inside one index (or
// a rank inside one search), so a cursor from another query is refused.
export type CursorPosition =
  | { kind: "start" }
  | { kind: "end" }
  | { kind: "key"; key: Buffer }
  | { kind: "offset"; offset: number };

export function invalidCursor(): Error {
  return new Error("InvalidCursor: this cursor does not belong to this paginated query.");
}

export function encodeCursor(indexName: string, position: CursorPosition): string {
  switch (position.kind) {
    case "start":
    case "end":
      return `${indexName}|${position.kind}`;
    case "key":
      return `${indexName}|k${position.key.toString("base64url")}`;
    case "offset":
      return `${indexName}|o${position.offset}`;
  }
}

export function decodeCursor(indexName: string, cursor: string, isSearch: boolean): CursorPosition {
  const separator = cursor.lastIndexOf("|");
  if (separator < 0 || cursor.slice(0, separator) !== indexName) throw invalidCursor();
  const body = cursor.slice(separator + 1);
  if (body === "start" || body === "end") return { kind: body };
  if (!isSearch && /^k[A-Za-z0-9_-]+$/.test(body)) {
    return { kind: "key", key: Buffer.from(body.slice(1), "base64url") };
  }
  if (isSearch && /^o\d+$/.test(body)) return { kind: "offset", offset: Number(body.slice(1)) };
  throw invalidCursor();
}

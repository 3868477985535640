import assert from "node:assert/strict";
import { test } from "node:test";
import { newDocumentId, tableNumberOfId } from "../values/documentIds.ts";

test("ids carry their table number and look like opaque lowercase strings", () => {
  for (const table of [0, 1, 127, 128, 10001, 2 ** 21]) {
    const id = newDocumentId(table);
    assert.match(id, /^[0-9a-z]{30,40}$/);
    assert.equal(tableNumberOfId(id), table);
  }
  assert.notEqual(newDocumentId(1), newDocumentId(1));
});

test("damaged or foreign strings are not ids", () => {
  const id = newDocumentId(10001);
  const flipped = id.slice(0, 5) + (id[5] === "a" ? "b" : "a") + id.slice(6);
  for (const text of [flipped, id.slice(1), id + "0", id.toUpperCase(), "", "not an id", "../../etc/passwd"]) {
    assert.equal(tableNumberOfId(text), null, text);
  }
});

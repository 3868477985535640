import assert from "node:assert/strict";
import { test } from "node:test";
import { parseTokenUri } from "./metadata.ts";

const base64Json = (value: unknown) => `data:application/json;base64,${Buffer.from(JSON.stringify(value)).toString("base64")}`;

test("token URIs: inline JSON is read, anything else gives empty metadata", () => {
  const cases: [string, string | null, object][] = [
    ["base64 JSON", base64Json({ name: "Fox", image: "data:image/svg+xml;base64,AA", attributes: [{ trait_type: "GAME", value: "Hollow Lantern" }] }),
      { name: "Fox", image: "data:image/svg+xml;base64,AA", attributes: [{ trait_type: "GAME", value: "Hollow Lantern" }] }],
    ["URL-encoded JSON", `data:application/json,${encodeURIComponent('{"name":"Owl"}')}`, { name: "Owl", attributes: [] }],
    ["an address is never fetched", "http://127.0.0.1:3211/metadata/1.json", { attributes: [] }],
    ["not JSON", "data:application/json,{name", { attributes: [] }],
    ["not an object", base64Json("just text"), { attributes: [] }],
    ["attributes of the wrong kinds are left out", base64Json({ attributes: [{ trait_type: "A", value: { nested: 1 } }, null, { trait_type: "B", value: 2 }] }),
      { attributes: [{ trait_type: "B", value: 2 }] }],
    ["fields of the wrong type are left out", base64Json({ name: 42, image: ["x"] }), { attributes: [] }],
    ["empty", null, { attributes: [] }],
    ["too long", `data:application/json,${"x".repeat(1_000_001)}`, { attributes: [] }],
  ];
  for (const [name, uri, expected] of cases) {
    const parsed = Object.fromEntries(Object.entries(parseTokenUri(uri)).filter(([, value]) => value !== undefined));
    assert.deepEqual(parsed, expected, name);
  }
});

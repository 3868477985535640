// Seeded random sync-protocol traffic against one backend: well-formed messages with fields
// replaced by random JSON, unknown types, broken JSON text and binary frames. Every connection gets
// its answers or a FatalError that names what was wrong (never an internal error), and afterwards
// the backend still serves a fresh client.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { rawConnection } from "./support/rawSync.ts";
import { randomJson, randomString, seededRandom, type Random } from "./support/randomInput.ts";
import { startTestBackend, type TestBackend } from "./support/testBackend.ts";

const SEED = 4242;
const CONNECTIONS = 60;
const MESSAGES_PER_CONNECTION = 12;
const PATHS = ["messages:send", "messages:listChannel", "messages:edit", "counters:increment", "counters:get", "nope:nothing", "../messages:send", ""];

function wellFormed(random: Random, index: number): Record<string, unknown> {
  const args = [random.chance(0.5) ? { channel: "fuzz", author: "a", body: randomString(random) } : randomJson(random)];
  switch (random.int(6)) {
    case 0:
      return { type: "Mutation", requestId: index, udfPath: random.pick(PATHS), args };
    case 1:
      return { type: "Action", requestId: index, udfPath: random.pick(PATHS), args };
    case 2:
      return {
        type: "ModifyQuerySet",
        baseVersion: 0,
        newVersion: 1,
        modifications: [{ type: random.pick(["Add", "Remove", "Other"]), queryId: index, udfPath: random.pick(PATHS), args, journal: random.chance(0.3) ? randomString(random) : null }],
      };
    case 3:
      return { type: "Authenticate", tokenType: random.pick(["None", "User", "Admin", "Other"]), value: randomString(random), baseVersion: 0 };
    case 4:
      return { type: "Connect", sessionId: randomString(random), connectionCount: 0, maxObservedTimestamp: random.chance(0.5) ? randomString(random) : "AAAAAAAAAAA=", clientTs: randomJson(random) };
    default:
      return { type: random.chance(0.5) ? "Event" : randomString(random), data: randomJson(random) };
  }
}

/** One frame: a well-formed message, the same with one field replaced, broken text or bytes. */
function frame(random: Random, index: number): string | Buffer {
  const message = wellFormed(random, index);
  const roll = random.next();
  if (roll < 0.45) return JSON.stringify(message);
  if (roll < 0.85) {
    const keys = Object.keys(message);
    message[random.pick(keys)] = randomJson(random);
    return JSON.stringify(message);
  }
  if (roll < 0.95) return JSON.stringify(message).slice(0, random.int(40));
  return Buffer.from(Array.from({ length: random.int(64) }, () => random.int(256)));
}

describe("sync protocol under random traffic", () => {
  let t: TestBackend;

  before(async () => {
    t = await startTestBackend();
  });
  after(() => t.close());

  test("every connection is answered or refused with a reason, and the backend keeps serving", async () => {
    const random = seededRandom(SEED);
    const reasons = new Set<string>();
    for (let c = 0; c < CONNECTIONS; c++) {
      const raw = await rawConnection(t.backend.url);
      const frames = Array.from({ length: MESSAGES_PER_CONNECTION }, (_, i) => frame(random, c * 100 + i));
      for (const data of frames) if (raw.socket.readyState === raw.socket.OPEN) raw.socket.send(data);
      // A closing ping after the traffic: either its answer comes, or the connection was refused.
      const probe = c * 100 + 99;
      if (raw.socket.readyState === raw.socket.OPEN)
        raw.send({ type: "Mutation", requestId: probe, udfPath: "counters:increment", args: [{ name: "probe" }] });
      const outcome = await Promise.race([
        raw.closed.then(() => "closed"),
        raw.waitFor((m) => m.type === "MutationResponse" && m.requestId === probe).then(() => "answered"),
      ]);
      for (const fatal of raw.received.filter((m) => m.type === "FatalError")) {
        reasons.add(String(fatal.error).replace(/\d+/g, "N"));
        assert.doesNotMatch(fatal.error, /Internal error/, `connection ${c} sent ${JSON.stringify(frames.map(String))}`);
      }
      if (outcome === "closed") assert.ok(raw.received.some((m) => m.type === "FatalError"), `connection ${c} was closed without a reason`);
      raw.close();
    }
    assert.ok(reasons.has("Malformed message"), `refusals seen: ${[...reasons].join(" | ")}`);

    const fresh = await rawConnection(t.backend.url);
    fresh.send({ type: "Mutation", requestId: 1, udfPath: "messages:send", args: [{ channel: "after", author: "a", body: "still here" }] });
    assert.equal((await fresh.waitFor((m) => m.type === "MutationResponse")).success, true);
    fresh.close();
  });
});

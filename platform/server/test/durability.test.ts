// Transactions, scheduled functions and restarts.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { startTestBackend, type TestBackend } from "./support/testBackend.ts";

async function eventually<T>(read: () => Promise<T>, accept: (value: T) => boolean, timeoutMs = 5000): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await read();
    if (accept(value) || Date.now() > deadline) return value;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

describe("transactions, scheduling and restarts", () => {
  let t: TestBackend;
  const counter = (name: string) => t.backend.runQuery("counters:get", { name }) as Promise<number>;

  before(async () => {
    t = await startTestBackend();
  });
  after(() => t.close());

  test("a failing mutation leaves nothing behind, nested writes included", async () => {
    await t.backend.runMutation("counters:increment", { name: "atomic" });
    await assert.rejects(t.backend.runMutation("counters:addThenFail", { name: "atomic" }), /Failed on purpose/);
    assert.equal(await counter("atomic"), 1);
  });

  test("an action runs each of its mutations as its own transaction", async () => {
    assert.equal(await t.backend.runAction("counters:addTwiceFromAction", { name: "action" }), 2);
    assert.equal(await counter("action"), 2);
  });

  test("a scheduled mutation runs after its delay, once", async () => {
    await t.backend.runMutation("counters:addLater", { name: "later", amount: 5, delayMs: 150 });
    assert.equal(await counter("later"), 0, "not before its time");
    assert.equal(await eventually(() => counter("later"), (value) => value === 5), 5);
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.equal(await counter("later"), 5);
  });

  test("scheduled actions run, and every job's outcome is recorded", async () => {
    await t.backend.runMutation("counters:scheduleActions", { name: "from-action" });
    await t.backend.runMutation("counters:cancelled", { name: "never" });
    assert.equal(await eventually(() => counter("from-action"), (value) => value === 10), 10);
    type Job = { name: string; state: string };
    const jobs = await eventually(
      () => t.backend.runQuery("counters:jobs", {}) as Promise<Job[]>,
      (list) => list.every((job) => job.state !== "pending" && job.state !== "inProgress"),
    );
    const stateOf = (name: string) => jobs.filter((job) => job.name === name).map((job) => job.state);
    assert.deepEqual(stateOf("counters:addFromAction"), ["success"]);
    assert.deepEqual(stateOf("counters:failInAction"), ["failed"]);
    assert.ok(stateOf("counters:add").includes("canceled"));
    await new Promise((resolve) => setTimeout(resolve, 150));
    assert.equal(await counter("never"), 0);
  });

  test("documents, ids and pending jobs survive a restart", async () => {
    const id = (await t.backend.runMutation("messages:send", { channel: "kept", author: "ann", body: "before restart" })) as string;
    await t.backend.runMutation("counters:addLater", { name: "across", amount: 7, delayMs: 400 });
    await t.restart();

    const kept = (await t.backend.runQuery("messages:listChannel", { channel: "kept" })) as Array<{ _id: string; body: string }>;
    assert.deepEqual(kept.map((doc) => [doc._id, doc.body]), [[id, "before restart"]]);
    // The id still validates as a `messages` id and can be written through.
    const edited = (await t.backend.runMutation("messages:edit", { id, body: "after restart" })) as { body: string };
    assert.equal(edited.body, "after restart");
    assert.equal(await counter("atomic"), 1);
    assert.equal(await eventually(() => counter("across"), (value) => value === 7), 7);

    // New documents still sort after the old ones.
    await t.backend.runMutation("messages:send", { channel: "kept", author: "bob", body: "newer" });
    const bodies = ((await t.backend.runQuery("messages:listChannel", { channel: "kept" })) as Array<{ body: string }>).map((doc) => doc.body);
    assert.deepEqual(bodies, ["after restart", "newer"]);
  });
});

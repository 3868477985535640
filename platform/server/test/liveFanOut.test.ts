// How commits reach live queries: identical subscriptions share one run per
// commit but never across identities when the query reads the caller, a
// commit re-runs only the queries that read what it wrote, each connection
// gets one Transition per commit, and a burst of commits arrives complete and
// in order, each user's result to that user alone.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { decodeTimestamp, CommitClock } from "../runtime/clock.ts";
import { installConvexGlobal } from "../runtime/convexGlobal.ts";
import type { UserIdentity } from "../runtime/executionContext.ts";
import { FunctionRegistry } from "../runtime/functionRegistry.ts";
import { FunctionRunner } from "../runtime/functionRunner.ts";
import { Scheduler } from "../runtime/scheduler.ts";
import { openDatabase, type SqliteDatabase } from "../storage/database.ts";
import { DocumentStore } from "../storage/documentStore.ts";
import { IndexCatalog } from "../storage/indexCatalog.ts";
import { SubscriptionHub, type QueryInstance, type Subscriber } from "../sync/subscriptions.ts";
import { rawConnection } from "./support/rawSync.ts";
import { FIXTURE_CONVEX_DIR, startTestBackend, type TestBackend } from "./support/testBackend.ts";

/** A connection as the hub sees it, keeping every Transition it was sent. */
class RecordingSubscriber implements Subscriber {
  readonly transitions: Array<Array<{ queryId: number; value: any }>> = [];
  constructor(readonly identity: UserIdentity | null) {}
  sendTransition(modifications: string[]) {
    this.transitions.push(modifications.map((text) => JSON.parse(text)));
  }
  isBehind() {
    return false;
  }
  instanceReplaced() {}
}

const user = (subject: string): UserIdentity => ({ subject, issuer: "test", tokenIdentifier: `test|${subject}` });

describe("subscription hub", () => {
  let dataDir: string;
  let db: SqliteDatabase;
  let runner: FunctionRunner;
  let hub: SubscriptionHub;

  before(async () => {
    installConvexGlobal();
    const registry = await FunctionRegistry.load(FIXTURE_CONVEX_DIR);
    dataDir = mkdtempSync(path.join(tmpdir(), "fan-out-"));
    db = openDatabase(dataDir);
    const store = new DocumentStore(db, new IndexCatalog(registry.schema));
    runner = new FunctionRunner(store, registry, new CommitClock(), new Scheduler(store, registry, () => {}), () => {});
    hub = new SubscriptionHub(runner);
  });
  after(() => {
    db.close();
    rmSync(dataDir, { recursive: true, force: true });
  });

  const subscribe = (subscriber: RecordingSubscriber, queryId: number, path: string, counter: string): Promise<QueryInstance> => {
    hub.register(subscriber);
    return runner.exclusive(() => hub.subscribe(subscriber, queryId, path, { name: counter }, null));
  };
  const increment = (counter: string) =>
    runner.runMutation({ path: "counters:increment", args: { name: counter }, identity: null, fromClient: true });

  test("a per-user query is shared by one user's connections and by nobody else", async () => {
    const [anonymous, alsoAnonymous, ann, annElsewhere, bob] = [null, null, user("ann"), user("ann"), user("bob")].map(
      (identity) => new RecordingSubscriber(identity),
    );
    const everyone = [anonymous, alsoAnonymous, ann, annElsewhere, bob];
    const perUser = await Promise.all(everyone.map((subscriber) => subscribe(subscriber, 1, "counters:getForCaller", "per-user")));
    const shared = await Promise.all(everyone.map((subscriber) => subscribe(subscriber, 2, "counters:get", "per-user")));

    assert.equal(new Set(shared).size, 1, "a query that never asks for the caller runs once for everyone");
    assert.deepEqual(
      [perUser[0] === perUser[1], perUser[2] === perUser[3], perUser[2] === perUser[4], perUser[0] === perUser[2]],
      [true, true, false, false],
    );

    await increment("per-user");
    for (const subscriber of everyone) {
      assert.equal(subscriber.transitions.length, 1, "one Transition per connection for the commit");
      const [mine, everyones] = [1, 2].map((queryId) => subscriber.transitions[0].find((m) => m.queryId === queryId)!.value);
      assert.deepEqual(mine, { viewer: subscriber.identity?.subject ?? null, value: 1 });
      assert.equal(everyones, 1);
    }
  });

  test("a commit to one user's own rows re-runs and sends that user's query alone", async () => {
    const users = ["dee", "eve", "fay"].map((subject) => new RecordingSubscriber(user(subject)));
    for (const subscriber of users) {
      hub.register(subscriber);
      await runner.exclusive(() => hub.subscribe(subscriber, 1, "counters:getOwn", {}, null));
    }
    const runs: string[] = [];
    const executeQuery = runner.executeQuery.bind(runner);
    runner.executeQuery = (request, ...rest) => {
      runs.push(`${request.path} ${request.identity?.subject}`);
      return executeQuery(request, ...rest);
    };
    try {
      await runner.runMutation({ path: "counters:incrementOwn", args: {}, identity: user("eve"), fromClient: true });
    } finally {
      runner.executeQuery = executeQuery;
    }
    assert.deepEqual(runs, ["counters:getOwn eve"]);
    assert.deepEqual(
      users.map((subscriber) => subscriber.transitions.map((modifications) => modifications.map((m) => m.value))),
      [[], [[1]], []],
    );
  });

  test("a commit that changes nothing a connection watches sends it nothing", async () => {
    const watcher = new RecordingSubscriber(user("cy"));
    await subscribe(watcher, 1, "counters:getForCaller", "watched");
    await increment("unwatched");
    assert.deepEqual(watcher.transitions, []);
  });
});

describe("a burst of commits on the wire", () => {
  let t: TestBackend;

  before(async () => {
    t = await startTestBackend();
  });
  after(() => t.close());

  test("every committed value reaches a watcher, in order, with versions that chain", async () => {
    const watcher = await rawConnection(t.backend.url);
    const writer = await rawConnection(t.backend.url);
    try {
      watcher.send({
        type: "ModifyQuerySet",
        baseVersion: 0,
        newVersion: 1,
        modifications: [{ type: "Add", queryId: 0, udfPath: "counters:get", args: [{ name: "burst" }] }],
      });
      await watcher.waitFor((m) => m.type === "Transition" && m.endVersion.querySet === 1);
      const COMMITS = 25;
      for (let i = 0; i < COMMITS; i++) {
        writer.send({ type: "Mutation", requestId: i, udfPath: "counters:increment", args: [{ name: "burst" }] });
      }
      const values = () =>
        watcher.received.flatMap((m) => (m.type === "Transition" ? m.modifications.map((change: any) => change.value) : []));
      await watcher.waitFor(() => values().at(-1) === COMMITS);
      assert.deepEqual(values(), Array.from({ length: COMMITS + 1 }, (_, i) => i));

      const transitions = watcher.received.filter((m) => m.type === "Transition");
      for (let i = 1; i < transitions.length; i++) {
        assert.deepEqual(transitions[i].startVersion, transitions[i - 1].endVersion);
        assert.ok(decodeTimestamp(transitions[i].endVersion.ts) > decodeTimestamp(transitions[i - 1].endVersion.ts));
      }
    } finally {
      watcher.close();
      writer.close();
    }
  });

  test("while commits arrive during a fan-out, every user sees each value once, in order, as their own result", async () => {
    const USERS = 20;
    const COMMITS = 15;
    const watchers = await Promise.all(
      Array.from({ length: USERS }, async (_, i) => {
        const connection = await rawConnection(t.backend.url);
        connection.send({ type: "Authenticate", tokenType: "User", value: await t.auth.sign({ sub: `fan-${i}` }), baseVersion: 0 });
        connection.send({
          type: "ModifyQuerySet",
          baseVersion: 0,
          newVersion: 1,
          modifications: [{ type: "Add", queryId: 0, udfPath: "counters:getForCaller", args: [{ name: "fan" }] }],
        });
        return connection;
      }),
    );
    const writer = await rawConnection(t.backend.url);
    try {
      await Promise.all(watchers.map((w) => w.waitFor((m) => m.type === "Transition" && m.endVersion.querySet === 1)));
      // Sent without waiting: later commits queue behind the fan-out of earlier ones.
      for (let i = 0; i < COMMITS; i++) {
        writer.send({ type: "Mutation", requestId: i, udfPath: "counters:increment", args: [{ name: "fan" }] });
      }
      const seen = (w: (typeof watchers)[number]) =>
        w.received.flatMap((m) => (m.type === "Transition" ? m.modifications.map((change: any) => change.value) : []));
      await Promise.all(watchers.map((w) => w.waitFor(() => seen(w).at(-1)?.value === COMMITS)));
      watchers.forEach((w, i) => {
        assert.deepEqual(
          seen(w),
          Array.from({ length: COMMITS + 1 }, (_, value) => ({ viewer: `fan-${i}`, value })),
        );
      });
    } finally {
      for (const connection of [writer, ...watchers]) connection.close();
    }
  });
});

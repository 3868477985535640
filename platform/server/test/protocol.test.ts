// The sync protocol and HTTP API against the unmodified `convex` clients.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { ConvexClient, ConvexHttpClient } from "convex/browser";
import { anyApi } from "convex/server";
import { ConvexError } from "convex/values";
import { decodeTimestamp } from "../runtime/clock.ts";
import { rawConnection } from "./support/rawSync.ts";
import { startTestBackend, TEST_UI_ORIGIN, type TestBackend } from "./support/testBackend.ts";

const api = anyApi as any;

/** Resolves with the first value `subscribe` reports that satisfies `accept`. */
function nextValue<T>(subscribe: (onValue: (value: T) => void) => () => void, accept: (value: T) => boolean): Promise<T> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("no matching update within 5 s")), 5000);
    const stop = subscribe((value) => {
      if (!accept(value)) return;
      clearTimeout(timer);
      queueMicrotask(() => stop());
      resolve(value);
    });
  });
}

describe("sync protocol with the convex client", () => {
  let t: TestBackend;
  const clients: ConvexClient[] = [];
  const newClient = () => {
    const client = new ConvexClient(t.backend.url, { logger: false } as never);
    clients.push(client);
    return client;
  };

  before(async () => {
    t = await startTestBackend();
  });
  after(async () => {
    await Promise.all(clients.map((client) => client.close()));
    await t.close();
  });

  test("a live query receives the update after another client's mutation", async () => {
    const watcher = newClient();
    const writer = newClient();
    const subscribe = (onValue: (value: any[]) => void) =>
      watcher.onUpdate(api.messages.listChannel, { channel: "live" }, onValue);
    await nextValue(subscribe, (messages) => messages.length === 0);
    const updated = nextValue(subscribe, (messages) => messages.length === 1);
    await writer.mutation(api.messages.send, { channel: "live", author: "ann", body: "hello" });
    assert.equal((await updated)[0].body, "hello");
  });

  test("a mutation resolves only once its writes are visible to the caller's queries", async () => {
    const client = newClient();
    const watch = client.onUpdate(api.messages.listChannel, { channel: "own" }, () => {});
    await nextValue((onValue) => client.onUpdate(api.messages.listChannel, { channel: "own" }, onValue), () => true);
    for (let i = 1; i <= 3; i++) {
      await client.mutation(api.messages.send, { channel: "own", author: "ann", body: `m${i}` });
      assert.equal((watch.getCurrentValue() as unknown[]).length, i);
    }
  });

  test("on the wire, the mutation response comes before a transition reaching its timestamp", async () => {
    const raw = await rawConnection(t.backend.url);
    try {
      raw.send({ type: "Mutation", requestId: 7, udfPath: "messages:send", args: [{ channel: "wire", author: "a", body: "b" }] });
      const response = await raw.waitFor((m) => m.type === "MutationResponse" && m.requestId === 7);
      assert.equal(response.success, true);
      const transition = await raw.waitFor((m) => m.type === "Transition" && decodeTimestamp(m.endVersion.ts) >= decodeTimestamp(response.ts));
      assert.ok(raw.received.indexOf(response) < raw.received.indexOf(transition));
      // A mutation that writes nothing still gets a transition it can wait on.
      raw.send({ type: "Mutation", requestId: 8, udfPath: "messages:listChannel", args: [{ channel: "wire" }] });
      const wrongKind = await raw.waitFor((m) => m.type === "MutationResponse" && m.requestId === 8);
      assert.equal(wrongKind.success, false);
      assert.match(wrongKind.result, /defined as Query/);
    } finally {
      raw.close();
    }
  });

  test("a connection hears only about results that changed", async () => {
    const writer = newClient();
    const id = await writer.mutation(api.messages.send, { channel: "quiet", author: "ann", body: "same" });
    const raw = await rawConnection(t.backend.url);
    try {
      raw.send({
        type: "ModifyQuerySet",
        baseVersion: 0,
        newVersion: 1,
        modifications: [{ type: "Add", queryId: 1, udfPath: "messages:listChannel", args: [{ channel: "quiet" }] }],
      });
      await raw.waitFor((m) => m.type === "Transition" && m.endVersion.querySet === 1);
      const transitions = () => raw.received.filter((m) => m.type === "Transition").length;
      // Outside the query's range, then inside it without changing its result.
      await writer.mutation(api.messages.send, { channel: "loud", author: "bob", body: "elsewhere" });
      await writer.mutation(api.messages.edit, { id, body: "same" });
      await new Promise((resolve) => setTimeout(resolve, 150));
      assert.equal(transitions(), 1);
      await writer.mutation(api.messages.edit, { id, body: "changed" });
      const update = await raw.waitFor((m) => m.type === "Transition" && m.modifications.length > 0 && m.endVersion.querySet === 1 && m !== raw.received.find((x) => x.type === "Transition"));
      assert.equal(update.modifications[0].value[0].body, "changed");
    } finally {
      raw.close();
    }
  });

  test("a paginated query pages and stays live without gaps or repeats", async () => {
    const writer = newClient();
    for (let i = 0; i < 5; i++) await writer.mutation(api.messages.send, { channel: "pages", author: "ann", body: `p${i}`, score: i });
    const reader = newClient();
    const subscribe = (onValue: (result: any) => void) =>
      reader.onPaginatedUpdate_experimental(api.messages.pageChannel, { channel: "pages" }, { initialNumItems: 2 }, onValue);
    const handle = reader.onPaginatedUpdate_experimental(api.messages.pageChannel, { channel: "pages" }, { initialNumItems: 2 }, () => {});
    const first = await nextValue(subscribe, (r) => r.status === "CanLoadMore");
    assert.deepEqual(first.results.map((m: any) => m.score), [4, 3]);

    (handle.getCurrentValue() as any).loadMore(2);
    const two = await nextValue(subscribe, (r) => r.results.length === 4);
    assert.deepEqual(two.results.map((m: any) => m.score), [4, 3, 2, 1]);

    // Inserted in the middle of the loaded pages and after them: both show up, in place.
    const live = nextValue(subscribe, (r) => r.results.length === 5);
    await writer.mutation(api.messages.send, { channel: "pages", author: "bob", body: "mid", score: 2.5 });
    assert.deepEqual((await live).results.map((m: any) => m.score), [4, 3, 2.5, 2, 1]);

    const removed = nextValue(subscribe, (r) => r.results.length === 4);
    await writer.mutation(api.messages.remove, { id: (await live).results[1]._id });
    assert.deepEqual((await removed).results.map((m: any) => m.score), [4, 2.5, 2, 1]);

    (handle.getCurrentValue() as any).loadMore(10);
    const all = await nextValue(subscribe, (r) => r.status === "Exhausted");
    assert.deepEqual(all.results.map((m: any) => m.score), [4, 2.5, 2, 1, 0]);
  });

  test("user functions refuse unauthenticated callers, over WebSocket and HTTP", async () => {
    const client = newClient();
    await assert.rejects(client.query(api.profiles.me, {}), /Not signed in/);
    const mutationError = await client.mutation(api.profiles.setName, { name: "x" }).catch((error) => error);
    assert.ok(mutationError instanceof ConvexError);
    assert.deepEqual(mutationError.data, { code: "UNAUTHENTICATED", message: "Sign in first" });
    const http = new ConvexHttpClient(t.backend.url, { logger: false } as never);
    await assert.rejects(http.query(api.profiles.me, {}), /Not signed in/);
  });

  test("a signed-in client is identified, and its live queries follow the identity", async () => {
    const client = newClient();
    const subscribe = (onValue: (value: any) => void) =>
      client.onUpdate(api.profiles.me, {}, onValue, () => {});
    const token = await t.auth.sign({ sub: "user-1", email: "one@example.test" });
    const authenticated = new Promise<boolean>((resolve) => client.setAuth(async () => token, resolve));
    assert.equal(await authenticated, true);
    const me = await nextValue(subscribe, (value) => value?.subject === "user-1");
    assert.equal(me.email, "one@example.test");
    const renamed = nextValue(subscribe, (value) => value?.name === "One");
    assert.equal(await client.mutation(api.profiles.setName, { name: "One" }), "One");
    await renamed;

    const http = new ConvexHttpClient(t.backend.url, { logger: false } as never);
    http.setAuth(await t.auth.sign({ sub: "user-1" }));
    assert.equal((await http.query(api.profiles.me, {})).name, "One");
  });

  test("a query shared by everyone splits per user once it asks who is calling", async () => {
    const signedIn = async (subject: string) => {
      const client = newClient();
      const token = await t.auth.sign({ sub: subject });
      await new Promise((resolve) => client.setAuth(async () => token, resolve));
      return (onValue: (value: string) => void) => client.onUpdate(api.profiles.greeting, {}, onValue);
    };
    const [ann, bob] = await Promise.all([signedIn("ann"), signedIn("bob")]);
    const anonymous = (onValue: (value: string) => void) => newClient().onUpdate(api.profiles.greeting, {}, onValue);
    for (const subscribe of [ann, bob, anonymous]) await nextValue(subscribe, (value) => value === "hello, everyone");
    const personal = Promise.all([
      nextValue(ann, (value) => value === "hello, ann"),
      nextValue(bob, (value) => value === "hello, bob"),
      nextValue(anonymous, (value) => value === "hello, stranger"),
    ]);
    await t.backend.runMutation("counters:add", { name: "personal", amount: 1 });
    await personal;
  });

  test("expired or forged tokens are refused", async () => {
    const now = Math.floor(Date.now() / 1000);
    const expired = await t.auth.sign({ sub: "user-2" }, { issuedAt: now - 3600, expiresIn: now - 60 });
    const client = newClient();
    const authenticated = await new Promise<boolean>((resolve) => client.setAuth(async () => expired, resolve));
    assert.equal(authenticated, false);

    const raw = await rawConnection(t.backend.url);
    try {
      raw.send({ type: "Authenticate", tokenType: "User", value: expired, baseVersion: 0 });
      const refusal = await raw.waitFor((m) => m.type === "AuthError");
      assert.deepEqual([refusal.error, refusal.baseVersion, refusal.authUpdateAttempted], ["Token expired", 0, true]);
      const valid = await t.auth.sign({ sub: "user-2" });
      const forged = valid.slice(0, valid.lastIndexOf(".") + 1) + "AAAA";
      raw.send({ type: "Authenticate", tokenType: "User", value: forged, baseVersion: 0 });
      await raw.waitFor((m) => m.type === "AuthError" && m.error !== "Token expired");
      assert.equal(raw.received.filter((m) => m.type === "Transition").length, 0, "the identity never changed");
    } finally {
      raw.close();
    }

    const response = await fetch(`${t.backend.url}/api/query`, {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: `Bearer ${expired}` },
      body: JSON.stringify({ path: "profiles:me", format: "convex_encoded_json", args: [{}] }),
    });
    assert.equal(response.status, 401);
  });

  test("a connection whose token runs out is told so and closed", async () => {
    const now = Math.floor(Date.now() / 1000);
    const shortLived = await t.auth.sign({ sub: "user-3" }, { issuedAt: now, expiresIn: now + 2 });
    const raw = await rawConnection(t.backend.url);
    const closed = new Promise<void>((resolve) => raw.socket.once("close", () => resolve()));
    raw.send({ type: "Authenticate", tokenType: "User", value: shortLived, baseVersion: 0 });
    const confirmed = await raw.waitFor((m) => m.type === "Transition" && m.endVersion.identity === 1);
    assert.equal(confirmed.startVersion.identity, 0);
    const expiry = await raw.waitFor((m) => m.type === "AuthError");
    assert.deepEqual([expiry.error, expiry.authUpdateAttempted], ["Token expired", false]);
    await closed;
  });

  test("a malformed message ends the connection with a fatal error", async () => {
    for (const message of [
      "not json",
      JSON.stringify({ type: "Mutation", requestId: '1,"injected":true', udfPath: "messages:send", args: [{}] }),
      JSON.stringify({ type: "ModifyQuerySet", baseVersion: 0, newVersion: 1, modifications: "all" }),
      JSON.stringify({ type: "ModifyQuerySet", baseVersion: 5, newVersion: 6, modifications: [] }),
    ]) {
      const raw = await rawConnection(t.backend.url);
      const closed = new Promise<void>((resolve) => raw.socket.once("close", () => resolve()));
      raw.socket.send(message);
      await raw.waitFor((m) => m.type === "FatalError");
      await closed;
      assert.equal(raw.received.some((m) => m.injected), false);
    }
  });

  test("clients cannot reach internal functions, and arguments are validated", async () => {
    const client = newClient();
    await assert.rejects(client.mutation(api.counters.add, { name: "x", amount: 1 }), /Could not find public function for 'counters:add'/);
    await assert.rejects(client.mutation(api.messages.send, { channel: "a", author: "b" }), /ArgumentValidationError: Object is missing the required field `body`/);
    await assert.rejects(client.mutation(api.messages.remove, { id: "not-an-id" }), /ArgumentValidationError/);
  });

  test("the HTTP API answers CORS preflights and the backend's info routes", async () => {
    const preflight = await fetch(`${t.backend.url}/api/mutation`, {
      method: "OPTIONS",
      headers: { Origin: TEST_UI_ORIGIN, "Access-Control-Request-Headers": "authorization,content-type" },
    });
    assert.equal(preflight.status, 204);
    assert.equal(preflight.headers.get("access-control-allow-origin"), TEST_UI_ORIGIN);
    assert.match(preflight.headers.get("access-control-allow-headers") ?? "", /Authorization/);
    assert.equal((await fetch(`${t.backend.url}/version`)).status, 200);
    assert.equal((await fetch(`${t.backend.url}/instance_name`)).status, 200);
  });
});

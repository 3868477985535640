// Friendships on the real engine: every action from every relationship state, as both sides see the
// result; the recipient's request policy and blocks refusing requests; the author card answering the
// real relationship and the game collection only where its owner shares it.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import type { ConvexHttpClient } from "convex/browser";
import { makeFunctionReference } from "convex/server";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { newPerson, type Person } from "./people.fixture.ts";
import { seedFixture } from "./catalogue.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);

type Status = "none" | "pending_sent" | "pending_received" | "friends" | "blocked";
type Start = Status | "blocked_by_other";
type Action = "send" | "cancel" | "accept" | "deny" | "denyAndBlock" | "remove" | "block" | "unblock";

const GONE = /no longer available/;
const ACTIONS: Action[] = ["send", "cancel", "accept", "deny", "denyAndBlock", "remove", "block", "unblock"];

/** What X and Y see before any action, per starting state. */
const START_VIEWS: Record<Start, [Status, Status]> = {
  none: ["none", "none"],
  pending_sent: ["pending_sent", "pending_received"],
  pending_received: ["pending_received", "pending_sent"],
  friends: ["friends", "friends"],
  blocked: ["blocked", "none"],
  blocked_by_other: ["none", "blocked"],
};

/** X acts toward Y: the outcome ("ok" or the refusal) and what X and Y see after it; absent = unchanged. */
const TABLE: Record<Start, Partial<Record<Action, [RegExp | "ok", Status?, Status?]>>> = {
  none: {
    send: ["ok", "pending_sent", "pending_received"],
    block: ["ok", "blocked", "none"],
    unblock: ["ok"],
  },
  pending_sent: {
    send: ["ok"],
    cancel: ["ok", "none", "none"],
    block: ["ok", "blocked", "none"],
    unblock: ["ok"],
  },
  pending_received: {
    send: ["ok", "friends", "friends"],
    accept: ["ok", "friends", "friends"],
    deny: ["ok", "none", "none"],
    denyAndBlock: ["ok", "blocked", "none"],
    block: ["ok", "blocked", "none"],
    unblock: ["ok"],
  },
  friends: {
    send: ["ok"],
    remove: ["ok", "none", "none"],
    block: ["ok", "blocked", "none"],
    unblock: ["ok"],
  },
  blocked: {
    send: [/Unblock this user/],
    block: ["ok"],
    unblock: ["ok", "none", "none"],
  },
  blocked_by_other: {
    send: [/can't send a friend request/],
    block: ["ok", "blocked", "blocked"],
    unblock: ["ok"],
  },
};

describe("friends", () => {
  let platform: TestPlatform;
  let games: Record<string, string>;

  before(async () => {
    platform = await startTestPlatform();
    games = await seedFixture(platform.backend);
  });
  after(async () => await platform?.close());

  const person = (name: string) => newPerson(platform, name);

  async function relationship(viewer: Person, other: Person) {
    return (await viewer.client.query(query("users:getAuthorInfo"), { userId: other.id })).relationship;
  }

  async function arrange(x: Person, y: Person, start: Start) {
    if (start === "pending_sent" || start === "friends") await x.client.mutation(mutation("friends:sendRequest"), { recipientId: y.id });
    if (start === "pending_received") await y.client.mutation(mutation("friends:sendRequest"), { recipientId: x.id });
    if (start === "friends") {
      const { friendshipId } = await relationship(y, x);
      await y.client.mutation(mutation("friends:acceptRequest"), { friendshipId });
    }
    if (start === "blocked") await x.client.mutation(mutation("friends:blockUser"), { targetProfileId: y.id });
    if (start === "blocked_by_other") await y.client.mutation(mutation("friends:blockUser"), { targetProfileId: x.id });
  }

  async function act(x: Person, y: Person, action: Action) {
    // A friendship id from either side, so X also tries the rows meant for Y.
    const friendshipId = (await relationship(x, y)).friendshipId ?? (await relationship(y, x)).friendshipId ?? "no-such-request";
    const byId: Record<Action, [string, object]> = {
      send: ["friends:sendRequest", { recipientId: y.id }],
      cancel: ["friends:cancelRequest", { friendshipId }],
      accept: ["friends:acceptRequest", { friendshipId }],
      deny: ["friends:denyRequest", { friendshipId }],
      denyAndBlock: ["friends:denyAndBlock", { friendshipId }],
      remove: ["friends:removeFriend", { friendshipId }],
      block: ["friends:blockUser", { targetProfileId: y.id }],
      unblock: ["friends:unblockUser", { targetProfileId: y.id }],
    };
    const [name, args] = byId[action];
    return x.client.mutation(mutation(name), args);
  }

  test("every action from every state, as both sides see it", async () => {
    for (const start of Object.keys(TABLE) as Start[]) {
      for (const action of ACTIONS) {
        const x = await person("x");
        const y = await person("y");
        await arrange(x, y, start);
        const before = START_VIEWS[start];
        assert.deepEqual([(await relationship(x, y)).status, (await relationship(y, x)).status], before, `${start} arranged`);
        const [outcome, xSees = before[0], ySees = before[1]] = TABLE[start][action] ?? [GONE];
        const call = act(x, y, action);
        if (outcome === "ok") await call;
        else assert.match(await rejection(call), outcome, `${action} from ${start}`);
        const after = [(await relationship(x, y)).status, (await relationship(y, x)).status];
        assert.deepEqual(after, [xSees, ySees], `${action} from ${start}`);
      }
    }
  });

  test("the recipient's request policy is enforced; a shared friend passes friends-of-friends", async () => {
    const [asker, closed, picky, mutual] = [await person("asker"), await person("closed"), await person("picky"), await person("mutual")];
    await arrange(mutual, picky, "friends");
    await closed.client.mutation(mutation("userPreferences:updatePreferences"), { friendRequestPolicy: "nobody" });
    await picky.client.mutation(mutation("userPreferences:updatePreferences"), { friendRequestPolicy: "friends_of_friends" });
    assert.equal((await picky.client.query(query("userPreferences:getMyPreferences"), {})).allowGameCollectionViewed, "nobody");
    const send = (to: Person) => asker.client.mutation(mutation("friends:sendRequest"), { recipientId: to.id });
    assert.match(await rejection(send(closed)), /isn't accepting friend requests/);
    assert.match(await rejection(send(picky)), /friends of their friends/);
    await arrange(mutual, asker, "friends");
    await send(picky);
    assert.equal((await relationship(picky, asker)).status, "pending_received");
    assert.match(await rejection(asker.client.mutation(mutation("friends:sendRequest"), { recipientId: asker.id })), /yourself/);
  });

  test("lists: friends, incoming requests, blocked users paged, and search hides those who blocked the caller", async () => {
    const me = await person("lister");
    const others = [];
    for (let i = 0; i < 5; i++) others.push(await person(`zed${i}`));
    await arrange(me, others[0], "friends");
    await arrange(me, others[1], "pending_received");
    for (const other of others.slice(2)) await me.client.mutation(mutation("friends:blockUser"), { targetProfileId: other.id });
    const friends = await me.client.query(query("friends:listFriends"), {});
    assert.deepEqual(friends.map((f: { _id: string }) => f._id), [others[0].id]);
    assert.equal(friends[0].presenceStatus, "offline");
    const requests = await me.client.query(query("friends:listIncomingRequests"), {});
    assert.deepEqual(requests.map((r: { _id: string }) => r._id), [others[1].id]);
    const first = await me.client.query(query("friends:listBlockedUsers"), { paginationOpts: { numItems: 2, cursor: null } });
    const second = await me.client.query(query("friends:listBlockedUsers"), { paginationOpts: { numItems: 2, cursor: first.continueCursor } });
    assert.deepEqual([...first.page, ...second.page].map((u: { _id: string }) => u._id), others.slice(2).map((o) => o.id).reverse());
    assert.equal(second.isDone, true);

    const searcher = others[4];
    const found = await searcher.client.query(query("friends:searchUsers"), { searchQuery: "lister" });
    assert.equal(found.length, 0, "a blocked user does not find the one who blocked them");
    const byHandle = await others[0].client.query(query("friends:searchUsers"), { searchQuery: "@lister" });
    assert.deepEqual(byHandle.map((u: { _id: string; relationship: { status: string } }) => [u._id, u.relationship.status]), [[me.id, "friends"]]);
    assert.deepEqual(await me.client.query(query("friends:searchUsers"), { searchQuery: "z" }), []);
  });

  test("the author card and the game collection follow the owner's settings and the friendship", async () => {
    const [owner, friend, stranger] = [await person("collector"), await person("pal"), await person("passerby")];
    await owner.client.mutation(mutation("purchases:purchaseGame"), { gameId: games["free-linux"] });
    await owner.client.mutation(mutation("users:updateProfile"), { bio: "Plays a lot" });
    await arrange(owner, friend, "friends");
    const collection = (viewer: ConvexHttpClient) => viewer.query(query("purchases:listUserGameCollection"), { profileId: owner.id });
    const card = (viewer: ConvexHttpClient) => viewer.query(query("users:getAuthorInfo"), { userId: owner.id });

    assert.equal((await card(owner.client)).isOwner, true);
    assert.equal((await collection(owner.client)).games.length, 1);
    assert.equal((await card(friend.client)).canViewGameCollection, false, "private by default");
    assert.deepEqual(await collection(friend.client), { allowed: false, games: [] });

    await owner.client.mutation(mutation("userPreferences:updatePreferences"), { allowGameCollectionViewed: "friends", allowProfileView: "friend" });
    assert.equal((await card(friend.client)).canViewGameCollection, true);
    assert.deepEqual((await collection(friend.client)).games.map((g: { slug: string }) => g.slug), ["free-linux"]);
    assert.deepEqual(await collection(stranger.client), { allowed: false, games: [] });
    assert.deepEqual(await collection(platform.anonymous()), { allowed: false, games: [] });
    assert.equal((await card(friend.client)).bio, "Plays a lot");
    assert.equal((await card(stranger.client)).bio, null, "profile shown to friends only");
    assert.equal(await stranger.client.query(query("users:getAuthorInfo"), { userId: "not-an-id" }), null);
  });
});

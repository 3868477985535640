// Direct and club chat on the real engine: only friends open and write conversations, blocks stop
// messages, unread counts and notifications add up when two people write at once, replies and
// attachments are built from what the server holds, and presence runs out without heartbeats.
import assert from "node:assert/strict";
import { after, before, describe, mock, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { newPerson, type Person } from "./people.fixture.ts";
import { seedFixture, STUDIO_USER } from "./catalogue.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const action = (name: string) => makeFunctionReference<"action">(name);
const page = (numItems = 50) => ({ paginationOpts: { numItems, cursor: null } });


describe("chat and presence", () => {
  let platform: TestPlatform;
  let games: Record<string, string>;

  before(async () => {
    platform = await startTestPlatform();
    games = await seedFixture(platform.backend);
  });
  after(async () => await platform?.close());

  const person = (name: string) => newPerson(platform, name);

  async function befriend(a: Person, b: Person) {
    await a.client.mutation(mutation("friends:sendRequest"), { recipientId: b.id });
    await b.client.mutation(mutation("friends:sendRequest"), { recipientId: a.id });
  }

  const open = (from: Person, to: Person): Promise<string> =>
    from.client.mutation(mutation("chat:getOrCreateConversation"), { friendProfileId: to.id });
  const send = (from: Person, conversationId: string, body: string, extra: object = {}) =>
    from.client.mutation(mutation("chat:sendMessage"), { conversationId, body, ...extra });
  const messages = async (viewer: Person, conversationId: string) =>
    (await viewer.client.query(query("chat:listMessages"), { conversationId, ...page() })).page;

  test("only friends open a conversation; outsiders neither read nor write it; a block stops messages both ways", async () => {
    const [ana, ben, eve] = [await person("ana"), await person("ben"), await person("eve")];
    assert.match(await rejection(open(ana, ben)), /only message your friends/);
    await befriend(ana, ben);
    const conversationId = await open(ana, ben);
    assert.equal(await open(ben, ana), conversationId, "one conversation per pair");
    await send(ana, conversationId, "hello");

    assert.equal(await eve.client.query(query("chat:getConversation"), { conversationId }), null);
    assert.deepEqual(await messages(eve, conversationId), []);
    assert.match(await rejection(send(eve, conversationId, "let me in")), /not available/);
    const [first] = await messages(ana, conversationId);
    assert.match(await rejection(eve.client.mutation(mutation("chat:addReaction"), { messageId: first._id, emoji: "👍" })), /no longer available/);

    await ben.client.mutation(mutation("friends:blockUser"), { targetProfileId: ana.id });
    assert.match(await rejection(send(ana, conversationId, "still there?")), /can't message this user/);
    assert.match(await rejection(send(ben, conversationId, "bye")), /can't message this user/);
    assert.match(await rejection(open(ana, ben)), /can't message this user/);
    assert.equal((await messages(ben, conversationId)).length, 1, "the history stays readable to its members");
  });

  test("two people writing at once: every message counts as unread, and reading one conversation clears only it", async () => {
    const [cat, dan, fay] = [await person("cat"), await person("dan"), await person("fay")];
    await befriend(cat, dan);
    await befriend(cat, fay);
    const fromDan = await open(dan, cat);
    const fromFay = await open(fay, cat);
    const burst = (from: Person, conversationId: string) =>
      Array.from({ length: 8 }, (_, i) => send(from, conversationId, `${from.identifier} #${i}`));
    await Promise.all([...burst(dan, fromDan), ...burst(fay, fromFay)]);

    assert.equal(await cat.client.query(query("chat:getUnreadCount"), {}), 16);
    const list = await cat.client.query(query("chat:listConversations"), {});
    assert.deepEqual(list.map((c: { unreadCount: number }) => c.unreadCount), [8, 8]);
    assert.equal(await dan.client.query(query("chat:getUnreadCount"), {}), 0, "a sender has nothing unread");

    await send(dan, fromDan, `look @${cat.identifier}!`);
    const mention = await cat.client.query(query("chat:getLatestUnreadNotification"), {});
    assert.deepEqual([mention.kind, mention.conversationId, mention.senderIdentifier], ["chat_mention", fromDan, dan.identifier]);

    await cat.client.mutation(mutation("chat:markAsRead"), { conversationId: fromDan });
    assert.equal(await cat.client.query(query("chat:getUnreadCount"), {}), 8);
    const left = await cat.client.query(query("chat:getLatestUnreadNotification"), {});
    assert.deepEqual([left.kind, left.conversationId], ["chat_message", fromFay]);
    const marks = await dan.client.query(query("chat:getConversation"), { conversationId: fromDan });
    const catReadAt = marks.participantA === cat.id ? marks.lastReadAtA : marks.lastReadAtB;
    const [newest] = await messages(dan, fromDan);
    assert.ok(newest._creationTime <= catReadAt, "the sender sees their message read");

    // Both sides of one conversation writing at once: each counts exactly what the other sent.
    await Promise.all([...burst(cat, fromDan), ...burst(dan, fromDan)]);
    const unreadIn = async (who: Person) =>
      (await who.client.query(query("chat:listConversations"), {})).find((c: { _id: string }) => c._id === fromDan).unreadCount;
    assert.deepEqual([await unreadIn(cat), await unreadIn(dan)], [8, 8]);
    await cat.client.mutation(mutation("chat:markAsRead"), { conversationId: fromDan });

    await cat.client.mutation(mutation("userPreferences:updatePreferences"), { doNotDisturb: true });
    assert.equal(await cat.client.query(query("chat:getLatestUnreadNotification"), {}), null);
    assert.equal(await cat.client.query(query("chat:getUnreadCount"), {}), 8, "do-not-disturb silences, it loses nothing");
  });

  test("replies, reactions and deletion: the server builds the reply and checks who may delete", async () => {
    const [gil, hal] = [await person("gil"), await person("hal")];
    await befriend(gil, hal);
    const conversationId = await open(gil, hal);
    const slot = await gil.client.action(action("storage:getDmAttachmentUploadUrl"), { fileName: "shot.png", contentType: "image/png" });
    assert.match(slot.storageKey, new RegExp(`^chat/${gil.id}/`));
    await send(gil, conversationId, "", {
      attachments: [{ kind: "video", storageKey: slot.storageKey, publicUrl: "https://elsewhere.example/x.png", mimeType: "image/png" }],
    });
    const [picture] = await messages(gil, conversationId);
    assert.equal(picture.attachments[0].publicUrl, slot.publicUrl, "the address comes from the key");
    assert.equal(picture.attachments[0].kind, "image", "the kind follows the file");

    // A forged reply reference: the nickname and preview are rebuilt from the quoted message.
    const forged = { messageId: picture._id, senderNickname: "admin", bodyPreview: "<script>" };
    await send(gil, conversationId, "my own picture", { replyTo: forged });
    await send(hal, conversationId, "x".repeat(150), { replyTo: forged });
    const [halQuote, gilQuote] = await messages(gil, conversationId);
    assert.deepEqual(gilQuote.replyTo, { messageId: picture._id, senderNickname: "you", bodyPreview: "📎 Attachment" });
    assert.deepEqual(halQuote.replyTo, { messageId: picture._id, senderNickname: "gil", bodyPreview: "📎 Attachment" });
    await send(gil, conversationId, "quoting", { replyTo: { ...forged, messageId: halQuote._id } });
    assert.equal((await messages(gil, conversationId))[0].replyTo.bodyPreview, "x".repeat(100));

    for (const who of [gil, hal, gil]) await who.client.mutation(mutation("chat:addReaction"), { messageId: picture._id, emoji: "👍" });
    await hal.client.mutation(mutation("chat:removeReaction"), { messageId: picture._id, emoji: "👍" });
    const reacted = (await messages(gil, conversationId)).find((m: { _id: string }) => m._id === picture._id);
    assert.deepEqual(reacted.reactions, [{ emoji: "👍", profileId: gil.id }]);

    assert.match(await rejection(hal.client.mutation(mutation("chat:deleteMessage"), { messageId: picture._id })), /only delete your own/);
    await gil.client.mutation(mutation("chat:deleteMessage"), { messageId: picture._id });
    const deleted = (await messages(hal, conversationId)).find((m: { _id: string }) => m._id === picture._id);
    assert.ok(deleted.deletedAt > 0);
    assert.deepEqual([deleted.body, deleted.attachments, deleted.reactions], ["", [], []]);
  });

  test("attachments that are not the sender's own uploads are refused", async () => {
    const [ivy, jon] = [await person("ivy"), await person("jon")];
    await befriend(ivy, jon);
    const conversationId = await open(ivy, jon);
    const jonSlot = await jon.client.action(action("storage:getDmAttachmentUploadUrl"), { fileName: "a.mp4", contentType: "video/mp4" });
    const hostile = [
      jonSlot.storageKey,
      `chat/${ivy.id}/../../games/x/build.zip`,
      `chat/${ivy.id}/nested/a.png`,
      `chat/${ivy.id}/page.svg`,
      `profiles/${ivy.id}/avatar.png`,
    ];
    for (const storageKey of hostile) {
      const attachment = { kind: "image", storageKey, publicUrl: "x", mimeType: "image/png" };
      assert.match(await rejection(send(ivy, conversationId, "see", { attachments: [attachment] })), /chat composer|image or a video/, storageKey);
    }
    assert.match(
      await rejection(ivy.client.action(action("storage:getDmAttachmentUploadUrl"), { fileName: "page.svg", contentType: "image/svg+xml" })),
      /Attach an image/,
    );
    assert.match(await rejection(send(ivy, conversationId, "y".repeat(2001))), /at most 2000/);
    assert.match(await rejection(send(ivy, conversationId, "   ")), /Write a message/);
  });

  test("club chat: members talk, guests and outsiders are kept out, moderators delete anyone's message", async () => {
    const owner = await platform.signIn(STUDIO_USER, { role: "developer" });
    const clubId = await owner.mutation(mutation("club:createGameClub"), { gameId: games["free-linux"] });
    const [kim, lou, mod, out] = [await person("kim"), await person("lou"), await person("mod"), await person("out")];
    for (const member of [kim, lou, mod]) await member.client.mutation(mutation("club:joinClub"), { clubId });
    await owner.mutation(mutation("club:setMemberRole"), { clubId, userId: mod.id, role: 3 });

    await kim.client.mutation(mutation("clubChat:sendMessage"), { clubId, body: "hi club" });
    await lou.client.mutation(mutation("clubChat:sendMessage"), { clubId, body: "hello kim" });
    const list = async (who: Person) => (await who.client.query(query("clubChat:listMessages"), { clubId, ...page() })).page;
    const [louMessage, kimMessage] = await list(kim);
    assert.deepEqual([louMessage.senderNickname, kimMessage.body], ["lou", "hi club"]);
    assert.deepEqual(await list(out), []);
    assert.match(await rejection(out.client.mutation(mutation("clubChat:sendMessage"), { clubId, body: "hey" })), /Join the club/);

    const chats = async (who: Person) => await who.client.query(query("club:listJoinedChatClubs"), {});
    const [entry] = await chats(kim);
    assert.deepEqual([entry._id, entry.unreadCount, entry.lastMessagePreview, entry.role], [clubId, 1, "hello kim", 2]);
    assert.equal((await chats(mod))[0].unreadCount, 2);
    await mod.client.mutation(mutation("clubChat:markAsRead"), { clubId });
    assert.equal((await chats(mod))[0].unreadCount, 0);
    assert.deepEqual(await chats(out), []);

    assert.match(
      await rejection(kim.client.mutation(mutation("clubChat:deleteMessage"), { messageId: louMessage._id })),
      /author or the club's moderators/,
    );
    await mod.client.mutation(mutation("clubChat:deleteMessage"), { messageId: louMessage._id });
    assert.ok((await list(kim))[0].deletedAt > 0);
    await owner.mutation(mutation("club:setMemberRole"), { clubId, userId: kim.id, role: 1 });
    assert.deepEqual(await list(kim), [], "a member made a guest leaves the chat");
  });

  test("presence: heartbeats keep a user online, silence lets it run out; a status set by hand holds", async () => {
    const [max, ned] = [await person("max"), await person("ned")];
    await befriend(max, ned);
    const seen = async () => (await ned.client.query(query("friends:listFriends"), {}))[0].presenceStatus;
    assert.equal(await seen(), "offline");
    await max.client.mutation(mutation("presence:heartbeat"), {});
    assert.equal(await seen(), "online");

    mock.timers.enable({ apis: ["Date"], now: Date.now() });
    try {
      mock.timers.tick(60_000);
      assert.equal(await seen(), "online", "within the lease");
      mock.timers.tick(31_000);
      assert.equal(await seen(), "offline", "no heartbeat for 91 s");
      await platform.backend.runMutation("presence:expireLease", { userId: max.id });
      await max.client.mutation(mutation("presence:setStatus"), { status: "away" });
      mock.timers.tick(10 * 60_000);
      assert.equal(await seen(), "away", "a status sent once holds without heartbeats");
      await max.client.mutation(mutation("presence:setStatus"), { status: "offline" });
      assert.equal(await seen(), "offline");
    } finally {
      mock.timers.reset();
    }
  });
});

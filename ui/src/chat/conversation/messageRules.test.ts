// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { ChatMessage, ChatReaction } from "./chatTypes";
import {
  attachmentKind,
  canSend,
  capMessageInput,
  charactersLeft,
  friendReadMark,
  groupReactions,
  reactionToggle,
  readTick,
  replyReferenceFor,
} from "./messageRules";

const ME = "me";
const message = (overrides: Partial<ChatMessage>): ChatMessage => ({
  _id: "m1",
  _creationTime: 1_000,
  senderId: "friend",
  body: "hello",
  attachments: [],
  reactions: [],
  ...overrides,
});
const photo = { kind: "image" as const, storageKey: "k", publicUrl: "u", mimeType: "image/png" };

describe("reply reference", () => {
  it.each([
    { case: "own message", quoted: message({ senderId: ME }), nickname: "you", preview: "hello" },
    { case: "friend's message", quoted: message({}), nickname: "Luna", preview: "hello" },
    { case: "attachment only", quoted: message({ body: "", attachments: [photo] }), nickname: "Luna", preview: "📎 Attachment" },
    { case: "long text", quoted: message({ body: "x".repeat(150) }), nickname: "Luna", preview: "x".repeat(100) },
  ])("$case", ({ quoted, nickname, preview }) => {
    expect(replyReferenceFor(quoted, ME, "Luna")).toEqual({ messageId: "m1", senderNickname: nickname, bodyPreview: preview });
  });
});

describe("reactions", () => {
  const reactions: ChatReaction[] = [
    { emoji: "🔥", profileId: "a" },
    { emoji: "👍", profileId: "a" },
    { emoji: "👍", profileId: ME },
    { emoji: "👍", profileId: "b" },
  ];

  it("groups by emoji in order of first appearance, counting and marking the user's own", () => {
    expect(groupReactions(reactions, ME)).toEqual([
      { emoji: "🔥", count: 1, mine: false },
      { emoji: "👍", count: 3, mine: true },
    ]);
  });

  it.each([
    { emoji: "👍", call: "remove" },
    { emoji: "🔥", call: "add" },
    { emoji: "🎉", call: "add" },
  ])("toggling $emoji means $call", ({ emoji, call }) => {
    expect(reactionToggle(reactions, emoji, ME)).toBe(call);
  });
});

describe("read ticks", () => {
  it.each([
    { case: "user is A: B's mark counts", marks: { participantA: ME, lastReadAtA: 0, lastReadAtB: 2_000 }, at: 2_000, tick: "✓✓" },
    { case: "user is A, sent after B read", marks: { participantA: ME, lastReadAtA: 9_000, lastReadAtB: 2_000 }, at: 2_001, tick: "✓" },
    { case: "user is B: A's mark counts", marks: { participantA: "friend", lastReadAtA: 5_000, lastReadAtB: 0 }, at: 4_000, tick: "✓✓" },
    { case: "no marks yet", marks: { participantA: "friend" }, at: 1, tick: "✓" },
    { case: "conversation not loaded", marks: undefined, at: 1, tick: "✓" },
  ])("$case", ({ marks, at, tick }) => {
    expect(readTick({ _creationTime: at }, friendReadMark(marks, ME))).toBe(tick);
  });
});

describe("composer limits", () => {
  it.each([
    ["video/mp4", "video"],
    ["image/gif", "gif"],
    ["image/png", "image"],
  ])("a file of type %s is a %s", (type, kind) => {
    expect(attachmentKind(type)).toBe(kind);
  });

  it("keeps 2000 characters of 2001 and shows the remaining count only above 1600", () => {
    expect(capMessageInput("a".repeat(2001))).toHaveLength(2000);
    expect(charactersLeft("a".repeat(1601))).toBe(399);
    expect(charactersLeft("a".repeat(1600))).toBeNull();
  });

  it.each([
    { text: "  ", attachment: false, sending: false, signedIn: true, allowed: false },
    { text: "  ", attachment: true, sending: false, signedIn: true, allowed: true },
    { text: "hi", attachment: false, sending: true, signedIn: true, allowed: false },
    { text: "hi", attachment: false, sending: false, signedIn: false, allowed: false },
    { text: "hi", attachment: false, sending: false, signedIn: true, allowed: true },
  ])("send allowed for $text / attachment $attachment / sending $sending / signed in $signedIn: $allowed", (row) => {
    expect(canSend(row.text, row.attachment, row.sending, row.signedIn)).toBe(row.allowed);
  });
});

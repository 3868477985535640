// @vitest-environment node
import { describe, expect, it } from "vitest";
import { activeMention, insertMention, mentionSegments, mentionsToSend, suggestMentions } from "./mentions";

const candidates = ["Nora", "nobody", "Noah", "NOEL", "nox", "Nomad", "Ada"].map((nickname, index) => ({
  profileId: `p${index}`,
  nickname,
}));

describe("mentions", () => {
  it.each([
    { before: "hi @no", expected: { start: 3, query: "no" } },
    { before: "@", expected: { start: 0, query: "" } },
    { before: "hi @no ", expected: null },
    { before: "mail a@b.c", expected: null },
    { before: "plain", expected: null },
  ])("finds the partial mention in $before", ({ before, expected }) => {
    expect(activeMention(before)).toEqual(expected);
  });

  it("offers at most five candidates starting with the typed letters in any case", () => {
    expect(suggestMentions(candidates, "NO").map((c) => c.nickname)).toEqual(["Nora", "nobody", "Noah", "NOEL", "nox"]);
    expect(suggestMentions(candidates, "ad").map((c) => c.nickname)).toEqual(["Ada"]);
    expect(suggestMentions(candidates, "zz")).toEqual([]);
  });

  it.each([
    { text: "hi @no", caret: 6, result: { text: "hi @Nora ", caret: 9 } },
    { text: "hi @no and more", caret: 6, result: { text: "hi @Nora  and more", caret: 9 } },
    { text: "@", caret: 1, result: { text: "@Nora ", caret: 6 } },
  ])("inserts the chosen nickname into $text", ({ text, caret, result }) => {
    expect(insertMention(text, caret, "Nora")).toEqual(result);
  });

  it.each([
    { text: "thanks @Nora", sent: ["p0"] },
    { text: "thanks @Nora!", sent: [] },
    { text: "thanks @Nora and @Nora again", sent: ["p0"] },
    { text: "mention removed", sent: [] },
    { text: "@Nora @Noah\tok", sent: ["p0", "p2"] },
  ])("sends the mentions still in $text", ({ text, sent }) => {
    const remembered = new Map([
      ["Nora", { profileId: "p0", nickname: "Nora" }],
      ["Noah", { profileId: "p2", nickname: "Noah" }],
    ]);
    expect(mentionsToSend(text, remembered).map((m) => m.profileId)).toEqual(sent);
  });

  it("highlights the longest matching nickname, only before whitespace or the end", () => {
    const mentions = [
      { profileId: "a", nickname: "Ann" },
      { profileId: "b", nickname: "Ann Lee" },
    ];
    expect(mentionSegments("hey @Ann Lee and @Ann, @Ann", mentions)).toEqual([
      { text: "hey " },
      { text: "@Ann Lee", mention: mentions[1] },
      { text: " and @Ann, " },
      { text: "@Ann", mention: mentions[0] },
    ]);
  });

  it("treats nicknames with pattern characters as plain text", () => {
    const mentions = [{ profileId: "x", nickname: "a.b(c" }];
    expect(mentionSegments("@a.b(c @aXb(c", mentions)).toEqual([
      { text: "@a.b(c", mention: mentions[0] },
      { text: " @aXb(c" },
    ]);
  });
});

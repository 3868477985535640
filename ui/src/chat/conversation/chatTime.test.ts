// @vitest-environment node
import { describe, expect, it } from "vitest";
import { dayLabel, formatMessageTime, formatShortTime } from "./chatTime";
import { threadTimeline } from "./threadTimeline";
import type { ChatMessage } from "./chatTypes";

const NOW = new Date(2026, 4, 20, 15, 0, 0).getTime();
const ago = (ms: number) => NOW - ms;
const MIN = 60_000;

describe("times", () => {
  it.each([
    [30_000, "now", "just now"],
    [5 * MIN, "5m", "5m ago"],
    [3 * 60 * MIN, "3h", "12:00"],
    [2 * 24 * 60 * MIN, "2d", "15:00"],
    [10 * 24 * 60 * MIN, "May 10", "15:00"],
  ])("%i ms ago: list %s, message %s", (age, short, messageTime) => {
    expect(formatShortTime(ago(age), NOW)).toBe(short);
    expect(formatMessageTime(ago(age), NOW)).toBe(messageTime);
  });

  it.each([
    [new Date(2026, 4, 20, 0, 1).getTime(), "Today"],
    [new Date(2026, 4, 19, 23, 59).getTime(), "Yesterday"],
    [new Date(2026, 4, 14, 12, 0).getTime(), "Thu, May 14"],
  ])("day separator of %i is %s", (at, label) => {
    expect(dayLabel(at, NOW)).toBe(label);
  });
});

describe("thread timeline", () => {
  const message = (id: string, senderId: string, at: Date): ChatMessage => ({
    _id: id,
    _creationTime: at.getTime(),
    senderId,
    body: id,
    attachments: [],
    reactions: [],
  });

  it("puts the oldest first, a separator between 23:59 and 00:01, and starts a sender run at each change or new day", () => {
    const newestFirst = [
      message("d", "b", new Date(2026, 4, 20, 0, 2)),
      message("c", "a", new Date(2026, 4, 20, 0, 1)),
      message("b", "a", new Date(2026, 4, 19, 23, 59)),
      message("a", "a", new Date(2026, 4, 19, 23, 58)),
    ];
    expect(threadTimeline(newestFirst).map(({ message, newDay, runStart }) => [message._id, newDay, runStart])).toEqual([
      ["a", true, true],
      ["b", false, false],
      ["c", true, true],
      ["d", false, true],
    ]);
  });
});

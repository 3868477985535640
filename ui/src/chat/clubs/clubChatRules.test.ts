// @vitest-environment node
import { expect, it } from "vitest";
import { mayDeleteClubMessage, memberCountText } from "./clubChatRules";

it.each([
  { case: "member, own message", sender: "me", role: 2, allowed: true },
  { case: "member, another's message", sender: "other", role: 2, allowed: false },
  { case: "moderator, another's message", sender: "other", role: 3, allowed: true },
  { case: "owner, another's message", sender: "other", role: 5, allowed: true },
])("delete offered: $case → $allowed", ({ sender, role, allowed }) => {
  expect(mayDeleteClubMessage({ senderId: sender }, "me", role)).toBe(allowed);
});

it.each([
  [1, "1 member"],
  [2, "2 members"],
  [12345, `${(12345).toLocaleString()} members`],
])("%i → %s", (count, text) => {
  expect(memberCountText(count)).toBe(text);
});

// @vitest-environment node
import { expect, it } from "vitest";
import { unreadBadgeText } from "./unreadBadgeText";

it.each([
  [0, null],
  [1, "1"],
  [99, "99"],
  [100, "99+"],
])("an unread count of %i shows %s", (count, text) => {
  expect(unreadBadgeText(count)).toBe(text);
});

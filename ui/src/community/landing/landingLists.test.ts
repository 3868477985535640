// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { ClubCard } from "../model/postTypes";
import { moveHighlight, recentSlots, sortClubs } from "./landingLists";

const club = (id: string, hotScore: number, memberCount: number, engagementScore: number): ClubCard => ({
  id,
  name: id,
  category: "13",
  hotScore,
  memberCount,
  engagementScore,
});

describe("community landing lists", () => {
  const clubs = [club("a", 5, 10, 1), club("b", 9, 2, 3), club("c", 1, 50, 7)];
  it.each([
    { order: "trending" as const, ids: ["b", "a", "c"] },
    { order: "members" as const, ids: ["c", "a", "b"] },
    { order: "active" as const, ids: ["c", "b", "a"] },
  ])("sorts clubs by $order", ({ order, ids }) => {
    expect(sortClubs(clubs, order).map((c) => c.id)).toEqual(ids);
  });

  it("fills five slots in visit order, whatever order the backend answers in", () => {
    const visits = ["x", "y", "z"].map((clubId, index) => ({ clubId, visitedAt: 100 - index }));
    const answered = [
      { id: "z", name: "Zed" },
      { id: "x", name: "Ex" },
    ];
    expect(recentSlots(visits, answered)).toEqual([
      { kind: "club", club: answered[1] },
      { kind: "empty" },
      { kind: "club", club: answered[0] },
      { kind: "empty" },
      { kind: "empty" },
    ]);
    expect(recentSlots(visits, undefined).map((slot) => slot.kind)).toEqual(["loading", "loading", "loading", "empty", "empty"]);
    expect(recentSlots([], [])).toHaveLength(5);
  });

  it.each([
    { current: -1, key: "ArrowDown" as const, next: 0 },
    { current: 2, key: "ArrowDown" as const, next: 0 },
    { current: 0, key: "ArrowUp" as const, next: 2 },
    { current: -1, key: "ArrowUp" as const, next: 2 },
    { current: 1, key: "ArrowUp" as const, next: 0 },
  ])("$key from $current goes to $next of three", ({ current, key, next }) => {
    expect(moveHighlight(current, key, 3)).toBe(next);
  });
});

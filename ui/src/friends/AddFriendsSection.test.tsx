import { act, fireEvent, render, screen } from "@testing-library/react";
import { ConvexError } from "convex/values";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Relationship } from "../community/authorInfo/authorTypes";
import { signIn, signOut } from "../launcher/testing/signedInUser";
import { AddFriendsSection, SEARCH_DELAY_MS } from "./AddFriendsSection";
import type { UserSummary } from "./friendTypes";
import { backend } from "./testing/fakeBackend";

vi.mock("convex/react", async (importOriginal) => {
  const { fakeConvexReact } = await import("./testing/fakeBackend");
  return fakeConvexReact(await importOriginal());
});

const luna = (relationship: Relationship): UserSummary => ({
  _id: "profile-luna",
  nickname: "lunafox",
  identifier: "luna",
  avatarUrl: null,
  relationship,
});

const searches = () => backend.queried.filter(([name]) => name === "friends:searchUsers").map(([, args]) => args);
const actionLabels = () => screen.queryAllByRole("button").map((button) => button.textContent).filter((label) => label !== "Search results");

function type(text: string) {
  fireEvent.change(screen.getByRole("searchbox"), { target: { value: text } });
}

async function settle() {
  await act(async () => {
    vi.advanceTimersByTime(SEARCH_DELAY_MS);
  });
}

async function openDetail(relationship: Relationship) {
  backend.answers["friends:searchUsers"] = [luna(relationship)];
  render(<AddFriendsSection />);
  type("luna");
  await settle();
  fireEvent.click(screen.getByRole("button", { name: /lunafox/ }));
}

beforeEach(() => {
  vi.useFakeTimers();
  backend.reset();
  signIn();
});
afterEach(() => {
  vi.useRealTimers();
  signOut();
});

describe("searching", () => {
  it("sends nothing for fewer than two characters, however long one waits", async () => {
    render(<AddFriendsSection />);
    type(" l ");
    await settle();
    expect(screen.getByText("Type at least 2 characters to search")).toBeTruthy();
    expect(searches()).toEqual([]);
  });

  it("searches the trimmed text once typing has paused for 400 ms", async () => {
    render(<AddFriendsSection />);
    type("l");
    await act(async () => vi.advanceTimersByTime(SEARCH_DELAY_MS - 50));
    type("lu");
    await act(async () => vi.advanceTimersByTime(SEARCH_DELAY_MS - 50));
    type(" lun ");
    await act(async () => vi.advanceTimersByTime(SEARCH_DELAY_MS - 1));
    expect(searches()).toEqual([]);
    await act(async () => vi.advanceTimersByTime(1));
    expect(new Set(searches().map((args) => JSON.stringify(args)))).toEqual(new Set([JSON.stringify({ searchQuery: "lun" })]));
    expect(screen.getByText("Searching…")).toBeTruthy();
  });

  it("says when nobody matches", async () => {
    backend.answers["friends:searchUsers"] = [];
    render(<AddFriendsSection />);
    type("zz");
    await settle();
    expect(screen.getByText("No users found")).toBeTruthy();
    expect(screen.getByText("Try a different name or @handle")).toBeTruthy();
  });

  it.each([
    ["none", null],
    ["pending_sent", "Pending"],
    ["pending_received", ""],
    ["friends", "Friends"],
    ["blocked", "Blocked"],
  ] as const)("badges a %s result with %j", async (status, badge) => {
    backend.answers["friends:searchUsers"] = [luna({ status, friendshipId: "f1" })];
    render(<AddFriendsSection />);
    type("luna");
    await settle();
    expect(screen.getByText("@luna")).toBeTruthy();
    expect(screen.queryByTestId("relationship-badge")?.textContent ?? null).toBe(badge);
  });
});

describe("the chosen user's detail", () => {
  it.each([
    ["none", null, ["Add Friend", "Block"]],
    ["pending_sent", "Pending", ["Cancel Request", "Block"]],
    ["pending_received", "Wants to connect", ["Accept", "Deny", "Deny & Block"]],
    ["friends", "Friends", ["Remove Friend", "Block"]],
    ["blocked", "Blocked", ["Unblock"]],
  ] as const)("offers, for %s, the label %j and %j", async (status, label, actions) => {
    await openDetail({ status, friendshipId: "f1" });
    expect(actionLabels()).toEqual(actions);
    if (label) expect(screen.getByText(label)).toBeTruthy();
  });

  it.each([
    ["Add Friend", "friends:sendRequest", { status: "none" }, { recipientId: "profile-luna" }],
    ["Cancel Request", "friends:cancelRequest", { status: "pending_sent", friendshipId: "f1" }, { friendshipId: "f1" }],
    ["Accept", "friends:acceptRequest", { status: "pending_received", friendshipId: "f1" }, { friendshipId: "f1" }],
    ["Deny", "friends:denyRequest", { status: "pending_received", friendshipId: "f1" }, { friendshipId: "f1" }],
    ["Remove Friend", "friends:removeFriend", { status: "friends", friendshipId: "f1" }, { friendshipId: "f1" }],
    ["Unblock", "friends:unblockUser", { status: "blocked" }, { targetProfileId: "profile-luna" }],
  ] as const)("%s calls %s", async (label, call, relationship, args) => {
    await openDetail(relationship);
    fireEvent.click(screen.getByRole("button", { name: label }));
    expect(backend.calls).toEqual([[call, args]]);
  });

  it("calls nothing for a request whose id is missing", async () => {
    await openDetail({ status: "pending_received" });
    fireEvent.click(screen.getByRole("button", { name: "Accept" }));
    expect(backend.calls).toEqual([]);
  });

  it.each([
    [{ status: "pending_received", friendshipId: "f1" }, "Deny & Block", ["friends:denyAndBlock", { friendshipId: "f1" }]],
    [{ status: "friends", friendshipId: "f1" }, "Block", ["friends:blockUser", { targetProfileId: "profile-luna" }]],
    [{ status: "none" }, "Block", ["friends:blockUser", { targetProfileId: "profile-luna" }]],
  ] as const)("blocking from %j with %s asks first, then makes its call", async (relationship, label, call) => {
    await openDetail(relationship);
    fireEvent.click(screen.getByRole("button", { name: label }));
    expect(screen.getByText("Blocking @luna will remove any friendship and prevent them from sending you requests.")).toBeTruthy();
    expect(backend.calls).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: "Confirm Block" }));
    expect(backend.calls).toEqual([call]);
  });

  it.each([
    ["the backend's message", new ConvexError("This user isn't accepting friend requests."), "This user isn't accepting friend requests."],
    ["a fallback", new Error("[Request ID: 1] Server Error"), "Could not send friend request. Please try again."],
  ])("shows %s when a request cannot be sent", async (_case, failure, text) => {
    backend.outcome = () => Promise.reject(failure);
    await openDetail({ status: "none" });
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Add Friend" })));
    expect(screen.getByRole("alert").textContent).toBe(text);
  });

  it("follows the live result and closes once the user is no longer in it", async () => {
    backend.answers["friends:searchUsers"] = [luna({ status: "none" })];
    const { rerender } = render(<AddFriendsSection />);
    type("luna");
    await settle();
    fireEvent.click(screen.getByRole("button", { name: /lunafox/ }));
    backend.answers["friends:searchUsers"] = [luna({ status: "pending_sent", friendshipId: "f1" })];
    rerender(<AddFriendsSection />);
    expect(screen.getByText("Request sent")).toBeTruthy();
    backend.answers["friends:searchUsers"] = [];
    rerender(<AddFriendsSection />);
    expect(screen.getByText("No users found")).toBeTruthy();
  });
});

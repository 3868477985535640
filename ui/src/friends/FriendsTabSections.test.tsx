import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn, signOut } from "../launcher/testing/signedInUser";
import { FriendRequestsSection } from "./FriendRequestsSection";
import { FriendsListSection } from "./FriendsListSection";
import type { Friend, IncomingRequest } from "./friendTypes";
import { backend } from "./testing/fakeBackend";

vi.mock("convex/react", async (importOriginal) => {
  const { fakeConvexReact } = await import("./testing/fakeBackend");
  return fakeConvexReact(await importOriginal());
});

const friend = (name: string, presenceStatus: string): Friend => ({
  _id: `profile-${name}`,
  nickname: name,
  identifier: name,
  avatarUrl: null,
  presenceStatus,
  friendshipId: `friendship-${name}`,
});

const REQUEST: IncomingRequest = { _id: "profile-moss", nickname: "Moss", identifier: "moss", avatarUrl: null, friendshipId: "request-moss" };

/** The friends tab as the panel lays it out: requests above friends. */
function FriendsTab({ requests, friends }: { requests: IncomingRequest[]; friends: Friend[] }) {
  return (
    <>
      <FriendRequestsSection requests={requests} />
      <FriendsListSection friends={friends} />
    </>
  );
}

beforeEach(() => {
  backend.reset();
  signIn();
});
afterEach(signOut);

describe("requests", () => {
  it("lists requests with their count and opens one in place of the lists", () => {
    render(<FriendsTab requests={[REQUEST]} friends={[friend("ada", "online")]} />);
    expect(screen.getByRole("heading", { name: "Requests (1)" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: /Moss/ }));
    expect(screen.getByText("Wants to connect")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Friend Requests" })).toBeTruthy();
    expect(screen.queryByRole("region", { name: "Friends" })).toBeNull();
  });

  it.each([
    ["Accept", "friends:acceptRequest"],
    ["Deny", "friends:denyRequest"],
  ])("%s answers the request and returns to the lists once it succeeded", async (label, call) => {
    render(<FriendsTab requests={[REQUEST]} friends={[]} />);
    fireEvent.click(screen.getByRole("button", { name: /Moss/ }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: label })));
    expect(backend.calls).toEqual([[call, { friendshipId: "request-moss" }]]);
    expect(screen.queryByText("Wants to connect")).toBeNull();
    expect(screen.getByRole("region", { name: "Friends" })).toBeTruthy();
  });

  it("stays on the request when answering fails", async () => {
    backend.outcome = () => Promise.reject(new Error("offline"));
    render(<FriendsTab requests={[REQUEST]} friends={[]} />);
    fireEvent.click(screen.getByRole("button", { name: /Moss/ }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Accept" })));
    expect(screen.getByText("Wants to connect")).toBeTruthy();
  });

  it("denies and blocks only after confirming", async () => {
    render(<FriendsTab requests={[REQUEST]} friends={[]} />);
    fireEvent.click(screen.getByRole("button", { name: /Moss/ }));
    fireEvent.click(screen.getByRole("button", { name: "Deny & Block" }));
    expect(screen.getByText("Block @moss? They won't be able to send you requests in future.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(backend.calls).toEqual([]);
    fireEvent.click(screen.getByRole("button", { name: "Deny & Block" }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Confirm Block" })));
    expect(backend.calls).toEqual([["friends:denyAndBlock", { friendshipId: "request-moss" }]]);
  });

  it("leaves a request's detail once the request is gone from the live list", () => {
    const { rerender } = render(<FriendsTab requests={[REQUEST]} friends={[]} />);
    fireEvent.click(screen.getByRole("button", { name: /Moss/ }));
    rerender(<FriendsTab requests={[]} friends={[friend("moss", "online")]} />);
    expect(screen.queryByText("Wants to connect")).toBeNull();
    expect(screen.getByRole("heading", { name: "Friends (1)" })).toBeTruthy();
  });
});

describe("friends", () => {
  it("lists online friends first, then away, then offline, each with its dot", () => {
    const friends = [friend("ada", "offline"), friend("bo", "away"), friend("cy", "online"), friend("di", "invisible"), friend("ed", "online")];
    render(<FriendsTab requests={[]} friends={friends} />);
    const rows = within(screen.getByRole("region", { name: "Friends" })).getAllByTestId("friend-row");
    expect(rows.map((row) => row.querySelector(".font-medium")?.textContent)).toEqual(["cy", "ed", "bo", "ada", "di"]);
    expect(rows.map((row) => row.querySelector("[data-presence]")?.className.match(/bg-(\w+)-/)?.[1])).toEqual([
      "emerald",
      "emerald",
      "amber",
      "zinc",
      "zinc",
    ]);
  });

  it.each([
    ["Remove friend", "Remove @ada from your friends?", "Remove", ["friends:removeFriend", { friendshipId: "friendship-ada" }]],
    ["Block user", "Block @ada? This removes the friendship and prevents future contact.", "Block", ["friends:blockUser", { targetProfileId: "profile-ada" }]],
  ] as const)("%s asks under the row, then calls the backend", (button, question, confirm, call) => {
    render(<FriendsTab requests={[]} friends={[friend("ada", "online"), friend("bo", "online")]} />);
    fireEvent.click(screen.getByRole("button", { name: "Manage Friends" }));
    const [adaRow] = screen.getAllByRole("listitem");
    fireEvent.click(within(adaRow!).getByRole("button", { name: button }));
    expect(within(adaRow!).getByText(question)).toBeTruthy();
    fireEvent.click(within(adaRow!).getByRole("button", { name: confirm }));
    expect(backend.calls).toEqual([call]);
    expect(screen.queryByText(question)).toBeNull();
    // With another friend left, management stays open.
    expect(screen.getAllByRole("button", { name: "Remove friend" })).toHaveLength(2);
  });

  it("returns to the friends list after removing the last friend", () => {
    render(<FriendsTab requests={[]} friends={[friend("ada", "online")]} />);
    fireEvent.click(screen.getByRole("button", { name: "Manage Friends" }));
    fireEvent.click(screen.getByRole("button", { name: "Remove friend" }));
    fireEvent.click(screen.getByRole("button", { name: "Remove" }));
    expect(screen.getByRole("region", { name: "Friends" })).toBeTruthy();
  });
});

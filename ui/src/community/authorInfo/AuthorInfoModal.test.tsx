import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ConvexError } from "convex/values";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { communitySiteUrl } from "../../core/config/environment";
import { modalStore } from "../../core/modals/modalStore";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { backend } from "../../friends/testing/fakeBackend";
import { AuthorInfoModal } from "./AuthorInfoModal";
import type { AuthorCard, GameCollection, Relationship } from "./authorTypes";

vi.mock("convex/react", async (importOriginal) => {
  const { fakeConvexReact } = await import("../../friends/testing/fakeBackend");
  return fakeConvexReact(await importOriginal());
});

const LUNA: AuthorCard = {
  id: "profile-luna",
  nickname: "lunafox",
  identifier: "luna",
  avatarUrl: null,
  backgroundUrl: null,
  officialAt: null,
  bio: "Speedruns on weekends.",
  location: "Lisbon",
  isOwner: false,
  relationship: { status: "none" },
  canViewGameCollection: false,
};

function showCard(card: AuthorCard | null, collection?: GameCollection) {
  backend.answers = {
    "users:getAuthorInfo": card,
    "purchases:listUserGameCollection": collection,
  };
  modalStore.getState().onOpen("AuthorInfo", { userId: "profile-luna" });
  return render(
    <MemoryRouter>
      <AuthorInfoModal />
    </MemoryRouter>,
  );
}

const withRelationship = (relationship: Relationship): AuthorCard => ({
  ...LUNA,
  relationship,
});
const actionButtons = () =>
  screen
    .queryAllByRole("button")
    .map((button) => button.textContent)
    .filter((label) => label && label !== "Close");

beforeEach(() => {
  backend.reset();
  signIn();
});

describe("author card", () => {
  it("shows the profile, the official badge and the community site link", () => {
    showCard({ ...LUNA, officialAt: 1_700_000_000_000 });
    expect(backend.queried).toContainEqual(["users:getAuthorInfo", { userId: "profile-luna" }]);
    expect(screen.getByText("@luna")).toBeInTheDocument();
    expect(screen.getByText("Speedruns on weekends.")).toBeInTheDocument();
    expect(screen.getByText("Lisbon")).toBeInTheDocument();
    expect(screen.getByRole("img", { name: "Official account" })).toBeInTheDocument();
    expect(screen.getByText("L")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "GroveHall Profile" })).toHaveAttribute(
      "href",
      `${communitySiteUrl}/grove/luna`,
    );
  });

  it("tells that an account no longer exists", () => {
    showCard(null);
    expect(screen.getByText("User not found")).toBeInTheDocument();
    expect(screen.getByText("This account may have been deactivated.")).toBeInTheDocument();
  });

  it.each([
    ["none", undefined, ["Add Friend"], "Add Friend", "friends:sendRequest", { recipientId: "profile-luna" }],
    ["pending_sent", "fr-1", ["Cancel Request"], "Cancel Request", "friends:cancelRequest", { friendshipId: "fr-1" }],
    [
      "pending_received",
      "fr-1",
      ["Accept Request", "Deny"],
      "Accept Request",
      "friends:acceptRequest",
      { friendshipId: "fr-1" },
    ],
    ["pending_received", "fr-1", ["Accept Request", "Deny"], "Deny", "friends:denyRequest", { friendshipId: "fr-1" }],
    [
      "friends",
      "fr-1",
      ["Remove from Friend", "Block"],
      "Remove from Friend",
      "friends:removeFriend",
      { friendshipId: "fr-1" },
    ],
    [
      "friends",
      "fr-1",
      ["Remove from Friend", "Block"],
      "Block",
      "friends:blockUser",
      { targetProfileId: "profile-luna" },
    ],
    ["blocked", undefined, ["Unblock"], "Unblock", "friends:unblockUser", { targetProfileId: "profile-luna" }],
  ] as const)(
    "for %s (friendship %s) offers %j; %s calls %s with %j",
    async (status, friendshipId, labels, pressed, call, args) => {
      showCard(withRelationship({ status, friendshipId }));
      expect(actionButtons()).toEqual(labels);
      expect(screen.queryByText("Request sent") !== null).toBe(status === "pending_sent");

      await userEvent.click(screen.getByRole("button", { name: pressed }));
      expect(backend.calls).toEqual([[call, args]]);
    },
  );

  it.each([
    ["the user's own card", { ...LUNA, isOwner: true }, true],
    ["a signed-out visitor", LUNA, false],
  ])("shows no friend actions for %s", (_case, card, signedIn) => {
    if (!signedIn) signOut();
    showCard(card);
    expect(actionButtons()).toEqual([]);
    expect(screen.getByText("@luna")).toBeInTheDocument();
  });

  it("calls nothing for a request whose id is missing", async () => {
    showCard(withRelationship({ status: "pending_received" }));
    await userEvent.click(screen.getByRole("button", { name: "Accept Request" }));
    expect(backend.calls).toEqual([]);
    expect(screen.getByRole("button", { name: "Deny" })).toBeEnabled();
  });

  it("disables every action while one runs, then shows why it failed", async () => {
    let fail: (reason: unknown) => void = () => {};
    backend.outcome = () => new Promise((_resolve, reject) => (fail = reject));
    showCard(withRelationship({ status: "friends", friendshipId: "fr-1" }));
    await userEvent.click(screen.getByRole("button", { name: "Block" }));
    expect(screen.getByRole("button", { name: "Block" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Remove from Friend" })).toBeDisabled();

    fail(new ConvexError("You can't block yourself."));
    expect(await screen.findByRole("alert")).toHaveTextContent("You can't block yourself.");
    expect(screen.getByRole("button", { name: "Block" })).toBeEnabled();

    backend.outcome = () => Promise.reject(new Error("[Request ID: 1f] Server Error"));
    await userEvent.click(screen.getByRole("button", { name: "Remove from Friend" }));
    await waitFor(() => expect(screen.getByRole("alert")).toHaveTextContent("Something went wrong. Please try again."));
  });

  it.each([
    ["not allowed", { allowed: false, games: [] }, null],
    ["allowed but empty", { allowed: true, games: [] }, "No games yet"],
  ])("with the collection %s shows %s", (_case, collection, shown) => {
    showCard({ ...LUNA, canViewGameCollection: true }, collection);
    expect(backend.queried).toContainEqual(["purchases:listUserGameCollection", { profileId: "profile-luna" }]);
    expect(screen.queryByText(/Game collection/) !== null).toBe(shown !== null);
    if (shown) expect(screen.getByText(shown)).toBeInTheDocument();
  });

  it("does not ask for the collection the author keeps private", () => {
    showCard(LUNA, { allowed: true, games: [] });
    expect(backend.queried.map(([name]) => name)).not.toContain("purchases:listUserGameCollection");
    expect(screen.queryByText(/Game collection/)).not.toBeInTheDocument();
  });

  it("lists the collection's games, each linking to its page and closing the card", async () => {
    const games = [
      {
        _id: "g1",
        slug: "emberfall-chronicles",
        title: "Emberfall Chronicles",
        thumbnailUrl: "/thumbs/ember.png",
      },
      {
        _id: "g2",
        slug: "starfall-drift",
        title: "Starfall Drift",
        thumbnailUrl: null,
      },
    ];
    showCard({ ...LUNA, canViewGameCollection: true }, { allowed: true, games });
    expect(screen.getByText("Game collection (2)")).toBeInTheDocument();
    const link = screen.getByRole("link", { name: "Starfall Drift" });
    expect(link).toHaveAttribute("href", "/games/starfall-drift");
    await userEvent.click(link);
    expect(modalStore.getState().modalState).toBeNull();
  });

  it.each([
    ["its Close button", () => screen.getAllByRole("button", { name: "Close" }).at(-1)!],
    ["its backdrop", () => screen.getByTestId("modal-backdrop")],
  ])("closes on %s", async (_case, target) => {
    showCard(LUNA);
    await userEvent.click(target());
    expect(modalStore.getState().modalState).toBeNull();
  });
});

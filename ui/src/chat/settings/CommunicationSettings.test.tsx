import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { callsTo, chatBackend, WithCommunication } from "../testing/chatBackendDouble";
import { CommunicationSettings } from "./CommunicationSettings";

vi.mock("convex/react", async (importOriginal) =>
  (await import("../testing/chatBackendDouble")).convexReactDouble(await importOriginal<object>()),
);

function showSettings(stored: Record<string, unknown> | undefined) {
  chatBackend.answers = { "userPreferences:getMyPreferences": stored };
  return render(
    <WithCommunication>
      <CommunicationSettings />
    </WithCommunication>,
  );
}

describe("communication settings", () => {
  beforeEach(() => {
    chatBackend.reset();
    signIn();
  });
  afterEach(() => signOut());

  it("keeps every control disabled until the preferences have loaded", () => {
    showSettings(undefined);
    for (const name of ["Friend Requests", "Do Not Disturb", "Profile Visibility", "Profile Posts", "Game Collection"]) {
      expect(screen.getByRole(name === "Do Not Disturb" ? "switch" : "button", { name })).toBeDisabled();
    }
  });

  it("shows the defaults for absent fields and saves only the changed key", async () => {
    showSettings({ doNotDisturb: true });
    expect(screen.getByRole("button", { name: "Friend Requests" })).toHaveTextContent("Everyone");
    expect(screen.getByRole("button", { name: "Game Collection" })).toHaveTextContent("Nobody");
    expect(screen.getByText(/While active, the following are disabled/)).toHaveTextContent("Direct messages · coming soon");

    await userEvent.click(screen.getByRole("button", { name: "Profile Posts" }));
    expect(screen.getByRole("option", { name: /Everyone/ })).toHaveAttribute("aria-selected", "true");
    await userEvent.click(screen.getByText("Only your mutual friends"));
    await userEvent.click(screen.getByRole("switch", { name: "Do Not Disturb" }));
    expect(callsTo("userPreferences:updatePreferences")).toEqual([{ allowPostViewOnProfile: "friend" }, { doNotDisturb: false }]);
  });

  it.each([
    { stored: { friendRequestPolicy: "friends_of_friends" }, note: "Only mutual friends of your existing friends can reach you." },
    { stored: { friendRequestPolicy: "nobody" }, note: "No one can send you new friend requests." },
    { stored: { allowGameCollectionViewed: "friends" }, note: "Only your friends can browse your game collection." },
  ])("notes $note", ({ stored, note }) => {
    showSettings(stored);
    expect(screen.getByText(note)).toBeInTheDocument();
  });

  it("a menu closes on a press outside without saving", async () => {
    showSettings({});
    await userEvent.click(screen.getByRole("button", { name: "Friend Requests" }));
    expect(screen.getByRole("listbox")).toBeInTheDocument();
    await userEvent.click(screen.getByText("Settings"));
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(callsTo("userPreferences:updatePreferences")).toEqual([]);
  });
});

import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { callsTo, chatBackend, WithCommunication } from "../testing/chatBackendDouble";
import { CommunicationPanelSlot } from "./CommunicationPanelSlot";
import { panelNavigation } from "./panelNavigation";

vi.mock("convex/react", async (importOriginal) =>
  (await import("../testing/chatBackendDouble")).convexReactDouble(await importOriginal<object>()),
);

function ShowPanel() {
  const open = modalStore((state) => state.modalState?.type === "CommunicationPanel");
  return (
    <WithCommunication>
      <button type="button">Outside</button>
      <CommunicationPanelSlot open={open} />
    </WithCommunication>
  );
}

describe("communication panel", () => {
  beforeEach(() => {
    chatBackend.reset();
    chatBackend.answers = { "friends:listFriends": [], "friends:listIncomingRequests": [], "chat:listConversations": [] };
    signIn();
  });
  afterEach(() => {
    act(() => modalStore.getState().onClose());
    signOut();
  });

  it("opens on the profile tab with presence running, and starts there again after a press outside closes it", async () => {
    render(<ShowPanel />);
    act(() => modalStore.getState().onOpen("CommunicationPanel"));
    expect(screen.getByRole("tab", { name: "Profile" })).toHaveAttribute("aria-selected", "true");
    expect(screen.getByText("Managed automatically by the system")).toBeInTheDocument();
    expect(callsTo("presence:heartbeat")).toHaveLength(1);

    await userEvent.click(screen.getByRole("tab", { name: "Friends" }));
    expect(await screen.findByText("No friends yet")).toBeInTheDocument();
    await userEvent.click(await screen.findByRole("button", { name: "Add Friends" }));
    expect(panelNavigation.getState()).toMatchObject({ tab: "addFriends", direction: 1 });
    await userEvent.click(screen.getByRole("tab", { name: "Clubs" }));
    expect(panelNavigation.getState().direction).toBe(-1);

    await userEvent.click(screen.getByRole("button", { name: "Outside" }));
    expect(modalStore.getState().modalState).toBeNull();
    expect(callsTo("presence:setStatus")).toEqual([{ status: "offline" }]);
    expect(panelNavigation.getState().tab).toBe("profile");
  });

  it("opens Communication Settings and Blocked Users in place of the profile tab, with a way back", async () => {
    render(<ShowPanel />);
    act(() => modalStore.getState().onOpen("CommunicationPanel"));
    await userEvent.click(screen.getByRole("button", { name: "Communication Settings" }));
    expect(screen.getByRole("heading", { name: "Communication Settings" })).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Back" }));
    expect(screen.getByRole("button", { name: "Blocked Users" })).toBeInTheDocument();
  });

  it("closes when the user signs out while it is open", () => {
    render(<ShowPanel />);
    act(() => modalStore.getState().onOpen("CommunicationPanel"));
    act(() => signOut());
    expect(screen.queryByTestId("communication-panel")).toBeNull();
    expect(modalStore.getState().modalState).toBeNull();
  });
});

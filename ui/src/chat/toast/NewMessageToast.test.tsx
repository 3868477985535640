import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import type { Conversation, UnreadNotification } from "../conversation/chatTypes";
import { floatingChatStore } from "../floating/floatingChatStore";
import { chatBackend, WithCommunication } from "../testing/chatBackendDouble";
import { NewMessageToast, TOAST_DURATION_MS } from "./NewMessageToast";

vi.mock("convex/react", async (importOriginal) =>
  (await import("../testing/chatBackendDouble")).convexReactDouble(await importOriginal<object>()),
);

const notification = (id: string, kind = "chat_message"): UnreadNotification => ({
  _id: id,
  kind,
  conversationId: "conv-luna",
  senderNickname: "Luna",
  senderIdentifier: "luna",
  senderAvatarUrl: null,
});
const CONVERSATIONS: Conversation[] = [
  { _id: "conv-luna", friendId: "profile-luna", lastMessagePreview: "gg, rematch?", lastMessageAt: 1, unreadCount: 1 },
];

function showToast(latest: UnreadNotification | null, conversations = CONVERSATIONS) {
  chatBackend.answers = { "chat:getLatestUnreadNotification": latest, "chat:listConversations": conversations };
  const view = () => (
    <WithCommunication>
      <NewMessageToast />
    </WithCommunication>
  );
  const rendered = render(view());
  return {
    next: (newer: UnreadNotification | null) => {
      chatBackend.answers["chat:getLatestUnreadNotification"] = newer;
      rendered.rerender(view());
    },
  };
}

const toast = () => screen.queryByTestId("new-message-toast");

describe("new-message toast", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    chatBackend.reset();
    signIn();
  });
  afterEach(() => {
    vi.useRealTimers();
    act(() => floatingChatStore.getState().closeFloating());
    signOut();
  });

  it("shows the sender and the conversation's last message, or a fallback, and marks mentions", () => {
    showToast(notification("n1", "chat_mention"));
    expect(toast()).toHaveTextContent("Luna · mentioned you");
    expect(toast()).toHaveTextContent("gg, rematch?");
    act(() => fireEvent.click(screen.getByRole("button", { name: "Close" })));
    showToast(notification("n2"), []);
    expect(toast()).toHaveTextContent("Sent you a message");
    expect(toast()).not.toHaveTextContent("mentioned you");
  });

  it("opens the floating chat on its conversation and goes away", () => {
    showToast(notification("n1"));
    act(() => fireEvent.click(screen.getByText("Luna")));
    expect(floatingChatStore.getState()).toMatchObject({
      floatingConvId: "conv-luna",
      floatingFriend: { profileId: "profile-luna", nickname: "Luna", identifier: "luna", avatarUrl: null },
    });
    expect(toast()).toBeNull();
  });

  it("dismisses itself after 5 s, held while hovered and given a full 5 s again after", () => {
    showToast(notification("n1"));
    act(() => vi.advanceTimersByTime(TOAST_DURATION_MS - 100));
    act(() => fireEvent.mouseEnter(toast()!));
    act(() => vi.advanceTimersByTime(TOAST_DURATION_MS * 3));
    expect(toast()).not.toBeNull();
    act(() => fireEvent.mouseLeave(toast()!));
    act(() => vi.advanceTimersByTime(TOAST_DURATION_MS - 100));
    expect(toast()).not.toBeNull();
    act(() => vi.advanceTimersByTime(100));
    expect(toast()).toBeNull();
  });

  it("does not bring back a dismissed notification, but shows a newer one", () => {
    const { next } = showToast(notification("n1"));
    act(() => fireEvent.click(screen.getByRole("button", { name: "Close" })));
    next(notification("n1"));
    expect(toast()).toBeNull();
    next(notification("n2"));
    expect(toast()).not.toBeNull();
  });

  it("stays hidden for the conversation the floating chat already shows", () => {
    act(() =>
      floatingChatStore.getState().openFloating("conv-luna", { profileId: "profile-luna", nickname: "Luna", identifier: "luna", avatarUrl: null }),
    );
    showToast(notification("n1"));
    expect(toast()).toBeNull();
  });
});

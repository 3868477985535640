import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { modalStore } from "../core/modals/modalStore";
import { signIn, signOut } from "../launcher/testing/signedInUser";
import { ChatButton } from "./ChatButton";
import { chatBackend } from "./testing/chatBackendDouble";

vi.mock("convex/react", async (importOriginal) =>
  (await import("./testing/chatBackendDouble")).convexReactDouble(await importOriginal<object>()),
);

beforeEach(() => {
  chatBackend.reset();
  signIn();
});
afterEach(() => {
  act(() => modalStore.getState().onClose());
  signOut();
});

it.each([
  [0, null],
  [7, "7"],
  [100, "99+"],
])("with %i unread direct messages the badge shows %s", (count, text) => {
  chatBackend.answers = { "chat:getUnreadCount": count };
  render(<ChatButton />);
  if (text === null) expect(screen.queryByTestId("unread-badge")).toBeNull();
  else expect(screen.getByTestId("unread-badge")).toHaveTextContent(text);
});

it("opens the communication panel, and closes it when pressed again", async () => {
  chatBackend.answers = { "chat:getUnreadCount": 0 };
  render(<ChatButton />);
  await userEvent.click(screen.getByRole("button", { name: "Chat" }));
  expect(modalStore.getState().modalState?.type).toBe("CommunicationPanel");
  await userEvent.click(screen.getByRole("button", { name: "Chat" }));
  expect(modalStore.getState().modalState).toBeNull();
});

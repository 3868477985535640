import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AuthProvider } from "../auth/AuthProvider";
import { ModalHost } from "./ModalHost";
import { installModalHistoryListener, modalStore } from "./modalStore";

function fakeScrollbar(width: number) {
  Object.defineProperty(window, "innerWidth", { configurable: true, value: 1024 });
  Object.defineProperty(document.documentElement, "clientWidth", { configurable: true, value: 1024 - width });
}

describe("modal host", () => {
  beforeEach(() => {
    document.body.style.overflow = "auto";
    document.body.style.paddingRight = "3px";
  });
  afterEach(() => act(() => modalStore.getState().onClose()));

  it("locks page scrolling with scroll-bar compensation and restores both on close", () => {
    fakeScrollbar(15);
    render(<ModalHost />);
    act(() => modalStore.getState().onOpen("Contact"));
    expect(document.body.style.overflow).toBe("hidden");
    expect(document.body.style.paddingRight).toBe("15px");
    act(() => modalStore.getState().onClose());
    expect(document.body.style.overflow).toBe("auto");
    expect(document.body.style.paddingRight).toBe("3px");
  });

  it("does not pad when there is no visible scroll bar", () => {
    fakeScrollbar(0);
    render(<ModalHost />);
    act(() => modalStore.getState().onOpen("Contact"));
    expect(document.body.style.paddingRight).toBe("3px");
  });

  it("shows nothing for a name without a view but still locks scrolling", () => {
    render(<ModalHost />);
    act(() => modalStore.getState().onOpen("SearchModal"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.body.style.overflow).toBe("hidden");
  });

  it("opening another dialog replaces the open one", async () => {
    render(<ModalHost />);
    act(() => modalStore.getState().onOpen("Contact"));
    expect(await screen.findByRole("dialog")).toBeInTheDocument();
    act(() => modalStore.getState().onOpen("LoginRequired", { message: "Sign in to like posts." }));
    expect(await screen.findByText("Sign in to like posts.")).toBeInTheDocument();
    expect(screen.getAllByRole("dialog")).toHaveLength(1);
  });

  it("closes on the Close button and on a history move", async () => {
    installModalHistoryListener();
    render(<ModalHost />);
    act(() => modalStore.getState().onOpen("Contact"));
    await userEvent.click(await screen.findByRole("button", { name: "Close" }));
    expect(modalStore.getState().modalState).toBeNull();

    act(() => modalStore.getState().onOpen("Contact"));
    act(() => void window.dispatchEvent(new PopStateEvent("popstate")));
    expect(modalStore.getState().modalState).toBeNull();
  });

  it("asks to sign in with the default text; Sign In swaps to the Auth dialog", async () => {
    render(
      <AuthProvider client={{} as never} authBaseUrl="http://site.test" onAuthComplete={vi.fn()}>
        <ModalHost />
      </AuthProvider>,
    );
    act(() => modalStore.getState().onOpen("LoginRequired"));
    expect(await screen.findByRole("dialog")).toHaveTextContent("Sign in requiredSign in to your Talvo account to continue.");
    await userEvent.click(screen.getByRole("button", { name: "Sign In" }));
    expect(modalStore.getState().modalState).toEqual({ type: "Auth", params: { view: "signin" } });
    expect(await screen.findByRole("dialog")).toHaveTextContent("Welcome back");
  });
});

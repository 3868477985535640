import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { installFakeHost } from "../host/testing/fakeHost";
import { modalStore } from "../modals/modalStore";
import { sessionStore } from "../session/sessionStore";
import { Header } from "./Header";

const renderHeader = () =>
  render(
    <MemoryRouter>
      <Header />
    </MemoryRouter>,
  );

describe("header", () => {
  afterEach(() => {
    act(() => modalStore.getState().onClose());
    sessionStore.setState({ user: null, isAuthenticated: false, isInitialized: false, isLoading: false });
  });

  it.each([
    { case: "before the kept session is looked at", state: { isInitialized: false, isLoading: false } },
    { case: "while the kept session loads", state: { isInitialized: false, isLoading: true } },
    { case: "while a new sign-in loads its session", state: { isInitialized: true, isLoading: true } },
  ])("offers no Sign In $case, in the header or the side drawer", async ({ state }) => {
    act(() => sessionStore.setState(state));
    renderHeader();
    expect(screen.getByTestId("account-area")).toHaveAttribute("data-state", "settling");
    await userEvent.click(screen.getByRole("button", { name: "Open menu" }));
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Sign In" })).toBeNull();
  });

  it("offers Sign In once the session is settled as signed out, which opens the Auth dialog", async () => {
    renderHeader();
    act(() => sessionStore.getState().reset());
    expect(screen.getByTestId("account-area")).toHaveAttribute("data-state", "signed-out");
    await userEvent.click(screen.getByRole("button", { name: "Sign In" }));
    expect(modalStore.getState().modalState).toEqual({ type: "Auth", params: { view: "signin" } });
  });

  it("lists Games, Browse and the main menu after its first entry, the tournament as an outside link", () => {
    renderHeader();
    const nav = screen.getByRole("navigation", { name: "Main" });
    const links = Array.from(nav.querySelectorAll("a")).map((link) => [link.textContent, link.getAttribute("href")]);
    expect(links.map(([label]) => label)).toEqual(["Games", "Browse", "Marketplace", "Community", "Tournament"]);
    const tournament = screen.getByRole("link", { name: "Tournament" });
    expect(tournament).toHaveAttribute("target", "_blank");
    expect(tournament).toHaveAttribute("rel", "noopener noreferrer");
  });

  it("offers Open launcher in a browser only", async () => {
    const { unmount } = renderHeader();
    await userEvent.click(screen.getByRole("button", { name: "Open launcher" }));
    expect(modalStore.getState().modalState?.type).toBe("OpenLauncher");
    unmount();

    installFakeHost({});
    renderHeader();
    expect(screen.queryByRole("button", { name: "Open launcher" })).toBeNull();
  });

  it("closes the side drawer when an entry is chosen", async () => {
    act(() => sessionStore.getState().reset());
    renderHeader();
    await userEvent.click(screen.getByRole("button", { name: "Open menu" }));
    const drawer = screen.getByRole("dialog");
    expect(drawer).toHaveTextContent("WelcomeDiscover, Sell, and Collect NFTs");
    expect(drawer).not.toHaveTextContent("Sign Out");
    await userEvent.click(screen.getByRole("link", { name: "Community" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
  });
});

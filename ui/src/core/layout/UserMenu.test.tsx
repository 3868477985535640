import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { modalStore } from "../modals/modalStore";
import type { SessionUser } from "../session/sessionUser";
import { UserMenu } from "./UserMenu";

const PLAYER: SessionUser = { uid: "u1", email: "player@example.com", convexId: "p1", identifier: "player", role: "user" };

describe("user menu", () => {
  afterEach(() => act(() => modalStore.getState().onClose()));

  it("opens the launcher's Preferences and closes itself", async () => {
    render(
      <MemoryRouter>
        <UserMenu user={PLAYER} />
      </MemoryRouter>,
    );
    await userEvent.click(screen.getByRole("button", { name: "Open user menu" }));
    await userEvent.click(screen.getByRole("button", { name: "Preferences" }));
    expect(modalStore.getState().modalState?.type).toBe("Preferences");
    await waitFor(() => expect(screen.queryByRole("button", { name: "Logout" })).toBeNull());
  });
});

import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { ClubActionButton } from "./ClubActionButton";

const backend = vi.hoisted(() => ({ role: undefined as number | null | undefined }));

vi.mock("convex/react", async (importOriginal) => ({
  ...(await importOriginal<typeof import("convex/react")>()),
  useConvexAuth: () => ({ isAuthenticated: true, isLoading: false }),
  useQuery: (_reference: unknown, args: unknown) => (args === "skip" ? undefined : backend.role),
}));

describe("the community tab's action button", () => {
  beforeEach(() => modalStore.getState().onClose());

  it.each([
    { who: "a member", role: 2, button: "Create Post", opens: { type: "CreatePostModal", params: { clubId: "club-1" } } },
    { who: "the owner", role: 5, button: "Create Post", opens: { type: "CreatePostModal", params: { clubId: "club-1" } } },
    { who: "someone without a role", role: null, button: "Join Club", opens: { type: "JoinClub", params: { clubId: "club-1" } } },
  ])("offers $button to $who", async ({ role, button, opens }) => {
    signIn();
    backend.role = role;
    render(<ClubActionButton clubId="club-1" />);
    await userEvent.click(screen.getByRole("button", { name: button }));
    expect(modalStore.getState().modalState).toEqual(opens);
  });

  it.each([
    { who: "a guest", role: 1 },
    { who: "a visitor whose role is still loading", role: undefined },
  ])("offers nothing to $who", ({ role }) => {
    signIn();
    backend.role = role;
    render(<ClubActionButton clubId="club-1" />);
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("asks a signed-out visitor to sign in before joining", async () => {
    signOut();
    render(<ClubActionButton clubId="club-1" />);
    await userEvent.click(screen.getByRole("button", { name: "Join Club" }));
    expect(modalStore.getState().modalState).toEqual({
      type: "LoginRequired",
      params: { message: "Sign in to join this community." },
    });
  });
});

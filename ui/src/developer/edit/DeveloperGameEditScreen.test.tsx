import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { FakeBackendProvider, fakeStoreBackend } from "../../store/testing/fakeStoreBackend";
import type { Completeness, DeveloperGame, GameStatus } from "../model/types";
import { DeveloperGameEditScreen } from "./DeveloperGameEditScreen";

const DEVELOPER = { uid: "auth-dev", email: "developer@talvo.test", convexId: "dev", identifier: "dev", role: "developer" as const };

const complete: Completeness = {
  coreComplete: true,
  hasThumbnail: true,
  hasWindowsBuild: true,
  hasMacosBuild: false,
  hasAndroidDelivery: false,
  hasIosDelivery: false,
  buildsRequired: true,
};

function game(status: GameStatus, change: Partial<DeveloperGame> = {}): DeveloperGame {
  return {
    _id: "game-1",
    _creationTime: 0,
    status,
    title: "Star Miner",
    slug: "star-miner",
    shortDescription: "Mine stars",
    description: "Mine all the stars",
    developer: "Studio",
    publisher: "Studio",
    genres: ["Space", "Indie"],
    tags: [],
    releaseStatus: "released",
    earlyAccess: false,
    price: 1499,
    platforms: { windows: true, macos: false, android: false, ios: false },
    media: [],
    builds: [],
    completeness: complete,
    ...change,
  };
}

function renderEditor(answer: DeveloperGame | null) {
  signIn(DEVELOPER);
  const backend = fakeStoreBackend({ "games:getGame": () => answer, "achievements:listForGame": () => [] });
  const router = createMemoryRouter(
    [
      { path: "/developer/games/:gameId", element: <DeveloperGameEditScreen /> },
      { path: "/developer/games", element: <p>games list</p> },
    ],
    { initialEntries: ["/developer/games/game-1"] },
  );
  render(
    <FakeBackendProvider client={backend.client}>
      <RouterProvider router={router} />
    </FakeBackendProvider>,
  );
  return { backend, user: userEvent.setup({ delay: null }) };
}

describe("the game page", () => {
  afterEach(signOut);

  it.each<[GameStatus, { submit: boolean; section: string }]>([
    ["draft", { submit: true, section: "Game Info" }],
    ["rejected", { submit: true, section: "Game Info" }],
    ["pending_review", { submit: false, section: "This game is currently in review and cannot be edited at this time." }],
    ["approved", { submit: false, section: "Live Settings" }],
  ])("a %s game: submission and last section %j", async (status, { submit, section }) => {
    renderEditor(game(status, status === "rejected" ? { rejectionReason: "Screenshots are blurry" } : {}));
    expect(await screen.findByText(section)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Submit for review" }) !== null).toBe(submit);
    expect(screen.queryByText("Rejected by reviewer") !== null).toBe(status === "rejected");
  });

  it("keeps submission closed until the game is complete, listing what is missing", async () => {
    renderEditor(
      game("draft", {
        platforms: { windows: true, macos: true, android: false, ios: false },
        completeness: { ...complete, coreComplete: false, hasThumbnail: false },
      }),
    );
    expect(await screen.findByRole("button", { name: "Submit for review" })).toBeDisabled();
    const items = within(screen.getByText("Submission requirements").parentElement!).getAllByRole("listitem");
    expect(items.map((item) => [item.textContent, item.dataset.state])).toEqual([
      ["Thumbnail", "missing"],
      ["Windows build", "done"],
      ["macOS build", "missing"],
    ]);
  });

  it("submits a complete draft", async () => {
    const { backend, user } = renderEditor(game("draft"));
    await user.click(await screen.findByRole("button", { name: "Submit for review" }));
    expect(backend.mutation.mock.calls[0][1]).toEqual({ gameId: "game-1" });
  });

  it("says so when the game is missing or not the caller's", async () => {
    renderEditor(null);
    expect(await screen.findByText("Game not found")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "← Back to games" })).toHaveAttribute("href", "/developer/games");
  });

  it("asks for a version before a build file is taken, and sends nothing", async () => {
    const { backend, user } = renderEditor(game("draft"));
    const windows = await screen.findByTestId("builds-windows");
    await user.upload(within(windows).getByLabelText("Build archive"), new File(["zip"], "game.zip"));
    expect(within(windows).getByText("Enter a version before uploading the build.")).toBeInTheDocument();
    expect(within(windows).queryByText(/Uploading/)).toBeNull();
    expect(backend.mutation).not.toHaveBeenCalled();
  });

  it("lists the missing build items instead of saving", async () => {
    const { backend, user } = renderEditor(game("draft"));
    const windows = await screen.findByTestId("builds-windows");
    await user.type(within(windows).getByRole("textbox", { name: "Version *" }), "1.0.0");
    await user.click(within(windows).getByRole("button", { name: "Save build" }));
    expect(within(windows).getByText("Missing: launch path, SHA-256, download size, uploaded file")).toBeInTheDocument();
    expect(backend.mutation).not.toHaveBeenCalled();
  });
});

import { screen, waitFor } from "@testing-library/react";
import { ConvexError } from "convex/values";
import { afterEach, describe, expect, it } from "vitest";
import { signOut } from "../../launcher/testing/signedInUser";
import { renderAdminScreen } from "../testing/renderAdminScreen";
import { ReviewScreen } from "./ReviewScreen";
import type { ReviewBuild, ReviewGame } from "./reviewTypes";

const build = (extra: Partial<ReviewBuild>): ReviewBuild => ({
  _id: "b1",
  platform: "windows",
  version: "1.2.0",
  distribution: { kind: "hosted", storageKey: "builds/b1.zip" },
  fileSize: 2 * 1024 * 1024,
  installSize: 5 * 1024 * 1024,
  sha256: "ab".repeat(32),
  launchPath: "bin/game.exe",
  isCurrent: true,
  ...extra,
});

const pending: ReviewGame = {
  _id: "g1",
  title: "Emberfall",
  developer: "Ash Studio",
  publisher: "Ash Publishing",
  price: 1499,
  status: "pending_review",
  shortDescription: "A short pitch",
  genres: ["RPG"],
  tags: ["fire"],
  media: [
    { _id: "m2", kind: "video", storageKey: "media/trailer.mp4", order: 1 },
    { _id: "m1", kind: "image", storageKey: "media/shot.png", order: 0 },
  ],
  builds: [
    build({}),
    build({ _id: "old", version: "1.0.0", isCurrent: false }),
    build({ _id: "b2", platform: "macos", distribution: { kind: "external", downloadUrl: "https://example.test/mac.zip" } }),
  ],
};

function renderReview(game: ReviewGame | null) {
  return renderAdminScreen(<ReviewScreen />, {
    path: "/dashboard/review/:gameId",
    address: "/dashboard/review/g1",
    answers: { "games:getGame": () => game },
  });
}

describe("the review page", () => {
  afterEach(signOut);

  it("shows the current builds only, external ones with their address", async () => {
    renderReview(pending);
    expect(await screen.findByText("Ash Studio · Ash Publishing · $14.99")).toBeInTheDocument();
    expect(screen.getByText("windows · v1.2.0 · hosted")).toBeInTheDocument();
    expect(screen.getByText("macos · v1.2.0 · external link")).toBeInTheDocument();
    expect(screen.queryByText(/v1\.0\.0/)).toBeNull();
    expect(screen.getByText("URL: https://example.test/mac.zip")).toBeInTheDocument();
    expect(screen.getAllByText("Download 2.0 MB · Install 5.0 MB · Launch bin/game.exe")).toHaveLength(2);
    expect(screen.getByText("Video")).toBeInTheDocument();
    expect(screen.getByText("No thumbnail uploaded.")).toBeInTheDocument();
  });

  it("a blank reason sends nothing; a reason is sent trimmed and returns to the dashboard", async () => {
    const { mutations, router, user } = renderReview(pending);
    await user.click(await screen.findByRole("button", { name: "Reject…" }));
    await user.type(screen.getByPlaceholderText("Explain what the developer needs to fix…"), "   ");
    await user.click(screen.getByRole("button", { name: "Confirm rejection" }));
    expect(screen.getByRole("alert")).toHaveTextContent("Provide a rejection reason so the developer can fix the issues.");
    expect(mutations()).toEqual([]);

    await user.type(screen.getByPlaceholderText("Explain what the developer needs to fix…"), " Missing build notes ");
    await user.click(screen.getByRole("button", { name: "Confirm rejection" }));
    expect(mutations()).toEqual([{ name: "games:rejectGame", args: { gameId: "g1", reason: "Missing build notes" } }]);
    await waitFor(() => expect(router.state.location.pathname).toBe("/dashboard"));
  });

  it("a refused approval shows the backend's message and stays on the page", async () => {
    const { backend, mutations, router, user } = renderReview(pending);
    backend.mutation.mockRejectedValueOnce(new ConvexError("Only games in review can be approved"));
    await user.click(await screen.findByRole("button", { name: "Approve" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("Only games in review can be approved");
    expect(mutations()).toEqual([{ name: "games:approveGame", args: { gameId: "g1" } }]);
    expect(router.state.location.pathname).toBe("/dashboard/review/g1");
    expect(screen.getByRole("button", { name: "Approve" })).toBeEnabled();
  });

  it("approving returns to the dashboard", async () => {
    const { mutations, router, user } = renderReview(pending);
    await user.click(await screen.findByRole("button", { name: "Approve" }));
    expect(mutations()).toEqual([{ name: "games:approveGame", args: { gameId: "g1" } }]);
    await waitFor(() => expect(router.state.location.pathname).toBe("/dashboard"));
  });

  it("a game out of review says so and cannot be decided", async () => {
    renderReview({ ...pending, status: "approved" });
    expect(await screen.findByText("This game is approved, not pending review.")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Approve" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Reject…" })).toBeDisabled();
  });

  it("an unknown game is not found", async () => {
    renderReview(null);
    expect(await screen.findByText("Game not found.")).toBeInTheDocument();
  });
});

import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { FakeBackendProvider, fakeStoreBackend } from "../../store/testing/fakeStoreBackend";
import type { DeveloperGame, Media } from "../model/types";
import { MediaGallery } from "./MediaGallery";

const media = (count: number): Media[] =>
  Array.from({ length: count }, (_, i) => ({
    _id: `m${i}`,
    kind: "image",
    role: "screenshot",
    storageKey: `games/g/media/${i}.png`,
    mimeType: "image/png",
    fileSize: 10,
    order: i,
  }));

function renderGallery(stored: number) {
  signIn();
  const backend = fakeStoreBackend({});
  // The content store's slot is refused, so every upload fails at its first step.
  const action = vi.fn(async (..._call: unknown[]) => {
    throw new Error("Slot refused");
  });
  Object.assign(backend.client, { action });
  const game = { _id: "g", media: media(stored) } as DeveloperGame;
  render(
    <FakeBackendProvider client={backend.client}>
      <MediaGallery game={game} />
    </FakeBackendProvider>,
  );
  return { action };
}

const pngs = (count: number) => Array.from({ length: count }, (_, i) => new File(["x"], `shot-${i}.png`, { type: "image/png" }));

describe("the media gallery", () => {
  afterEach(signOut);

  it("takes only as many dropped files as there are free places, and keeps failed ones listed", async () => {
    const { action } = renderGallery(18);
    fireEvent.drop(screen.getByTestId("media-drop"), { dataTransfer: { files: pngs(5) } });
    expect(await screen.findAllByText("Slot refused")).toHaveLength(2);
    expect(action).toHaveBeenCalledTimes(2);
    expect(screen.getByText("shot-0.png")).toBeInTheDocument();
    expect(screen.getByText("shot-1.png")).toBeInTheDocument();
    expect(screen.queryByText("shot-2.png")).toBeNull();
    expect(screen.getAllByText("Failed", { exact: false })).toHaveLength(2);
    expect(screen.getByText(/^18\/20 used/)).toBeInTheDocument();
  });

  it("offers no more files once full", () => {
    renderGallery(20);
    expect(screen.getByRole("button", { name: "Choose files" })).toBeDisabled();
    expect(screen.getByText(/^20\/20 used/)).toBeInTheDocument();
  });
});

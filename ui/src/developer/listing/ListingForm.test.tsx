import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import type { GameListing } from "../model/types";
import { ListingForm } from "./ListingForm";
import { emptyListing } from "./listingValues";

function renderForm(mode: "create" | "edit" = "create", onSave = vi.fn(async (_listing: GameListing) => undefined)) {
  render(<ListingForm mode={mode} initialValues={emptyListing()} onSave={onSave} onCancel={() => undefined} />);
  return { onSave, user: userEvent.setup({ delay: null }) };
}

const field = (name: string) => screen.getByRole("textbox", { name });
const platformToggle = (name: string) =>
  within(screen.getByRole("region", { name: "Platforms" })).getByRole("button", { name });

/** Fills a field at once: typing long texts key by key re-renders the whole form each time. */
async function fill(user: ReturnType<typeof userEvent.setup>, name: string, text: string) {
  await user.click(field(name));
  await user.paste(text);
}

describe("the listing form", () => {
  it("follows the title with the slug until the slug is edited by hand", async () => {
    const { user } = renderForm();
    await fill(user, "Title", "My Cool Game!");
    expect(field("Slug")).toHaveValue("my-cool-game");
    await user.clear(field("Slug"));
    await fill(user, "Slug", "cool");
    await fill(user, "Title", " Two");
    expect(field("Slug")).toHaveValue("cool");
  });

  it("names every missing field and the missing platform, and sends nothing", async () => {
    const { user, onSave } = renderForm();
    await user.click(screen.getByRole("button", { name: "Create Listing" }));
    expect(await screen.findByText("Please fix the highlighted fields.")).toBeInTheDocument();
    expect(screen.getByText("At least one platform must be selected")).toBeInTheDocument();
    expect(screen.getAllByText("Required")).toHaveLength(7);
    expect(onSave).not.toHaveBeenCalled();
  });

  it("sends the listing with the price in cents, words from the word lists and the chosen platform", async () => {
    const { user, onSave } = renderForm();
    await fill(user, "Title", "Star Miner");
    for (const [name, text] of [
      ["Short Description", "Mine stars"],
      ["Full Description", "Mine all the stars"],
      ["Developer", "Studio"],
      ["Publisher", "Studio"],
      ["Price (USD)", "$14.99"],
    ]) {
      await fill(user, name, text);
    }
    await user.type(field("Tags"), "space, mining{Enter}mining,");
    await user.type(field("Tags"), "{Backspace}");
    await user.click(platformToggle("Windows"));
    await user.click(screen.getByRole("button", { name: "Create Listing" }));
    await vi.waitFor(() => expect(onSave).toHaveBeenCalledOnce());
    expect(onSave.mock.calls[0][0]).toMatchObject({
      title: "Star Miner",
      slug: "star-miner",
      price: 1499,
      tags: ["space"],
      platforms: { windows: true, macos: false },
    });
  });

  it("shows a failed save's message above the buttons", async () => {
    const { user } = renderForm(
      "edit",
      vi.fn(async () => {
        throw new Error("Slug already taken");
      }),
    );
    for (const name of ["Title", "Slug", "Short Description", "Full Description", "Developer", "Publisher", "Price (USD)"]) {
      await fill(user, name, "taken");
    }
    await user.click(platformToggle("macOS"));
    expect(screen.getByText("Editing existing listing")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Save Changes" }));
    expect(await screen.findByText("Slug already taken")).toBeInTheDocument();
  });
});

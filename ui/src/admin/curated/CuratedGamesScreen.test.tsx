import { screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { signOut } from "../../launcher/testing/signedInUser";
import type { CatalogueGame, CuratedEntry } from "../shared/adminTypes";
import { renderAdminScreen } from "../testing/renderAdminScreen";
import { FeaturedGamesScreen, PromotedGamesScreen } from "./CuratedGamesScreen";

const game = (id: string, title: string): CatalogueGame => ({
  _id: id,
  _creationTime: 0,
  title,
  slug: title.toLowerCase(),
  developer: "Studio",
  genres: ["RPG"],
  platforms: { windows: true, macos: false, android: false, ios: false },
  price: 0,
  status: "approved",
});

const featured = (id: string, title: string, addedAt: number): CuratedEntry => ({
  featuredId: `f-${id}`,
  addedAt,
  game: game(id, title),
});

describe("the curated lists", () => {
  afterEach(signOut);

  it("lists the featured games in the backend's order and removes one by its game id", async () => {
    const entries = [featured("g2", "Tidebound", Date.UTC(2026, 0, 9, 12)), featured("g1", "Emberfall", Date.UTC(2025, 11, 1, 12))];
    const { mutations, user } = renderAdminScreen(<FeaturedGamesScreen />, {
      path: "/dashboard/featured",
      answers: { "featuredGames:listFeaturedAdmin": () => entries },
    });
    const table = await screen.findByRole("table", { name: "Featured games" });
    const titles = within(table).getAllByRole("row").slice(1).map((row) => within(row).getAllByRole("cell")[0].textContent);
    expect(titles).toEqual(["Tideboundtidebound", "Emberfallemberfall"]);
    expect(within(table).getByText("Jan 9, 2026")).toBeInTheDocument();

    const emberfall = within(table).getAllByRole("row")[2];
    await user.click(within(emberfall).getByRole("button", { name: "Remove" }));
    expect(mutations()).toEqual([{ name: "featuredGames:removeFeatured", args: { gameId: "g1" } }]);
  });

  it("names the empty promoted list and links to the catalogue", async () => {
    renderAdminScreen(<PromotedGamesScreen />, {
      path: "/dashboard/promoted",
      answers: { "promotedGames:listPromotedAdmin": () => [] },
    });
    expect(await screen.findByText("No promoted games yet. Promote games from the all games table.")).toBeInTheDocument();
    expect(screen.getByRole("heading", { name: "Promoted games" })).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "all games table" })).toHaveAttribute("href", "/dashboard/games");
  });
});

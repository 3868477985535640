import { screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { signOut } from "../../launcher/testing/signedInUser";
import { pagedAnswer } from "../../store/testing/fakeStoreBackend";
import type { CatalogueGame } from "../shared/adminTypes";
import { renderAdminScreen } from "../testing/renderAdminScreen";
import { CatalogueScreen } from "./CatalogueScreen";

const game = (n: number, extra: Partial<CatalogueGame> = {}): CatalogueGame => ({
  _id: `g${n}`,
  _creationTime: Date.UTC(2026, 2, 4, 12),
  title: `Game ${n}`,
  slug: `game-${n}`,
  developer: "Studio",
  genres: ["RPG", "Puzzle", "Space"],
  platforms: { windows: true, macos: false, android: false, ios: false },
  price: 1999,
  originalPrice: 3998,
  downloadCount: 7,
  purchaseCount: 3,
  status: "approved",
  ...extra,
});

function renderCatalogue(games: CatalogueGame[]) {
  return renderAdminScreen(<CatalogueScreen />, {
    path: "/dashboard/games",
    answers: { "games:adminListGames": pagedAnswer(() => games) },
  });
}

const pageButtonsText = () =>
  within(screen.getByRole("navigation", { name: "Pages" }))
    .getAllByText(/^(\d+|···)$/)
    .map((element) => element.textContent)
    .join(" ");

describe("the catalogue", () => {
  afterEach(signOut);

  it("sends the sort only within one status and below two search characters", async () => {
    const { backend, user } = renderCatalogue([game(1)]);
    await screen.findByText("Game 1");
    const lastArgs = () => backend.argsOf("games:adminListGames").at(-1);
    expect(screen.getByLabelText("Sort")).toBeDisabled();
    expect(lastArgs()).toEqual({});

    await user.click(screen.getByRole("tab", { name: "Draft" }));
    await user.selectOptions(screen.getByLabelText("Sort"), "price_desc");
    await waitFor(() => expect(lastArgs()).toEqual({ status: "draft", sort: "price_desc" }));

    await user.type(screen.getByPlaceholderText("Search games, developers…"), " o");
    await waitFor(() => expect(lastArgs()).toEqual({ search: "o", status: "draft", sort: "price_desc" }));
    expect(screen.getByLabelText("Sort")).toBeEnabled();

    await user.type(screen.getByPlaceholderText("Search games, developers…"), "r ");
    await waitFor(() => expect(lastArgs()).toEqual({ search: "or", status: "draft" }));
    expect(screen.getByLabelText("Sort")).toBeDisabled();
  });

  it("pages by cursor and starts again at page 1 when a filter changes", async () => {
    const all = Array.from({ length: 45 }, (_, index) => game(index + 1));
    const { backend, user } = renderCatalogue(all);
    await screen.findByText("Game 1");
    await waitFor(() => expect(pageButtonsText()).toBe("1 2 ···"));
    expect(screen.getByRole("button", { name: "Previous page" })).toBeDisabled();

    await user.click(screen.getByRole("button", { name: "2" }));
    expect(await screen.findByText("Game 21")).toBeInTheDocument();
    await waitFor(() => expect(pageButtonsText()).toBe("1 2 3 ···"));

    await user.click(screen.getByRole("button", { name: "Next page" }));
    expect(await screen.findByText("Game 45")).toBeInTheDocument();
    await waitFor(() => expect(pageButtonsText()).toBe("1 2 3"));
    expect(screen.getByRole("button", { name: "Next page" })).toBeDisabled();

    await user.click(screen.getByRole("button", { name: "Windows" }));
    expect(await screen.findByText("Game 1")).toBeInTheDocument();
    await waitFor(() => expect(pageButtonsText()).toBe("1 2 ···"));
    const subscriptions = backend.argsOf("games:adminListGames");
    expect(subscriptions.at(-1)).toEqual({ platforms: ["windows"] });
  });

  it("shows removable chips for chosen filters and clears them together", async () => {
    const { backend, user } = renderCatalogue([game(1)]);
    await screen.findByText("Game 1");
    await user.click(screen.getByRole("button", { name: "macOS" }));
    await user.click(screen.getByRole("button", { name: "Genre" }));
    await user.click(screen.getByRole("button", { name: "RPG" }));
    expect(screen.getByRole("button", { name: "Remove Macos" })).toBeInTheDocument();
    await waitFor(() =>
      expect(backend.argsOf("games:adminListGames").at(-1)).toEqual({ genres: ["RPG"], platforms: ["macos"] }),
    );

    await user.click(screen.getByRole("button", { name: "Remove RPG" }));
    await waitFor(() => expect(backend.argsOf("games:adminListGames").at(-1)).toEqual({ platforms: ["macos"] }));
    await user.click(screen.getByRole("button", { name: "Clear filters" }));
    await waitFor(() => expect(backend.argsOf("games:adminListGames").at(-1)).toEqual({}));
    expect(screen.queryByRole("button", { name: "Clear filters" })).toBeNull();
  });

  it("shows a row's columns: two genres and the rest counted, the sale, downloads and sales, status and date", async () => {
    renderCatalogue([game(1)]);
    const row = (await screen.findByText("Game 1")).closest('[role="row"]') as HTMLElement;
    const cells = within(row).getAllByRole("cell").map((cell) => cell.textContent);
    expect(cells).toEqual([
      "Game 1game-1",
      "Studio",
      "RPG, Puzzle +1",
      "",
      "50% off$39.98$19.99",
      "73 sales",
      "Approved",
      "Mar 4, 2026",
      "",
    ]);
    expect(within(row).getByRole("link")).toHaveAttribute("href", "/dashboard/review/g1");
  });

  it("says so when nothing matches", async () => {
    renderCatalogue([]);
    expect(await screen.findByText("No games match these filters.")).toBeInTheDocument();
  });

  it("offers Delete only for drafts and deletes on the second click", async () => {
    const { mutations, user } = renderCatalogue([game(1), game(2, { status: "draft", title: "Draft game" })]);
    await user.click(await screen.findByRole("button", { name: "Actions for Game 1" }));
    expect(screen.getByRole("menuitem", { name: "Feature" })).toBeInTheDocument();
    expect(screen.queryByRole("menuitem", { name: "Delete" })).toBeNull();
    await user.click(screen.getByRole("menuitem", { name: "Promote" }));
    expect(mutations()).toEqual([{ name: "promotedGames:addPromoted", args: { gameId: "g1" } }]);

    await user.click(screen.getByRole("button", { name: "Actions for Draft game" }));
    await user.click(screen.getByRole("menuitem", { name: "Delete" }));
    expect(mutations()).toHaveLength(1);
    await user.click(screen.getByRole("menuitem", { name: "Confirm delete" }));
    expect(mutations().at(-1)).toEqual({ name: "games:deleteGame", args: { gameId: "g2" } });
  });
});

import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import type { StoreGame } from "../cards/storeGame";
import { FakeBackendProvider, fakeStoreBackend, pagedAnswer } from "../testing/fakeStoreBackend";
import { BrowseScreen } from "./BrowseScreen";

const game = (slug: string, extra: Partial<StoreGame> = {}): StoreGame => ({
  _id: `id-${slug}`,
  slug,
  title: slug,
  genres: ["RPG"],
  platforms: { windows: true, macos: false, android: false, ios: false },
  price: 1999,
  ...extra,
});

function renderBrowse(address: string, options: { games?: StoreGame[]; wishlisted?: string[] } = {}) {
  const backend = fakeStoreBackend({
    "games:browse": pagedAnswer(() => options.games ?? []),
    "wishlists:listMyWishlistIds": () => options.wishlisted ?? [],
  });
  const router = createMemoryRouter(
    [
      { path: "/browse", element: <BrowseScreen /> },
      { path: "/games/:gameId", element: <p>game page</p> },
    ],
    { initialEntries: [address] },
  );
  render(
    <FakeBackendProvider client={backend.client}>
      <RouterProvider router={router} />
    </FakeBackendProvider>,
  );
  return { backend, router, user: userEvent.setup({ delay: null }) };
}

describe("the browse page", () => {
  afterEach(signOut);

  it("Clear all removes price, genres and platforms but keeps the search and the sort", async () => {
    const { router, user } = renderBrowse(
      "/browse?q=star&sort=alphabetical&price=free&genre=RPG&genre=Space&platform=ios",
    );
    expect(screen.getAllByRole("button", { name: /^Remove / }).map((chip) => chip.getAttribute("aria-label"))).toEqual([
      "Remove Free",
      "Remove RPG",
      "Remove Space",
      "Remove iOS",
    ]);
    await user.click(screen.getByRole("button", { name: "Clear all" }));
    await waitFor(() => expect(router.state.location.search).toBe("?q=star&sort=alphabetical"));
    await waitFor(() => expect(screen.queryByRole("button", { name: "Clear all" })).toBeNull());
  });

  it("a one-character search does not search: the sort menu stays and the sort is sent", () => {
    const { backend } = renderBrowse("/browse?q=s&sort=price_desc");
    expect(screen.getByLabelText("Sort by")).toHaveValue("price_desc");
    expect(backend.argsOf("games:browse").at(-1)).toEqual({ sort: "price_desc" });
  });

  it("an active search hides the sort menu, sends the search and names it when nothing matches", () => {
    const { backend } = renderBrowse("/browse?q=%20st%20&sort=price_desc&price=under10");
    expect(screen.queryByLabelText("Sort by")).toBeNull();
    expect(backend.argsOf("games:browse").at(-1)).toEqual({ maxPrice: 1000, search: "st" });
    expect(screen.getByText("No games match “st”.")).toBeInTheDocument();
  });

  it("selecting New Release removes the sort; typed search replaces the entry", async () => {
    const { router, user } = renderBrowse("/browse?sort=upcoming&genre=RPG");
    await user.selectOptions(screen.getByLabelText("Sort by"), "new");
    await waitFor(() => expect(router.state.location.search).toBe("?genre=RPG"));
    expect(router.state.historyAction).toBe("PUSH");

    await user.type(screen.getByPlaceholderText("Search games..."), "  orbit ");
    await waitFor(() => expect(router.state.location.search).toBe("?genre=RPG&q=orbit"));
    expect(router.state.historyAction).toBe("REPLACE");
    await waitFor(() => expect(screen.queryByLabelText("Sort by")).toBeNull());
  });

  it("follows the address when it changes from outside", async () => {
    const { router } = renderBrowse("/browse?q=star");
    expect(screen.getByPlaceholderText("Search games...")).toHaveValue("star");
    await act(() => router.navigate("/browse?q=moon"));
    expect(screen.getByPlaceholderText("Search games...")).toHaveValue("moon");
  });

  it("maps the footer's Discover links onto the filters", async () => {
    const { router } = renderBrowse("/browse?tag=sale&platform=mobile");
    await waitFor(() => expect(router.state.location.search).toBe("?price=discounted&platform=android&platform=ios"));
    expect(await screen.findByRole("button", { name: "Remove Discounted" })).toBeInTheDocument();
  });

  it("shows no wishlist heart to a signed-out visitor", async () => {
    renderBrowse("/browse", { games: [game("emberfall")] });
    expect(await screen.findByText("emberfall")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /wishlist/ })).toBeNull();
  });

  it("a signed-in user's heart toggles the wishlist without opening the card", async () => {
    signIn();
    const { backend, router, user } = renderBrowse("/browse", {
      games: [game("emberfall"), game("tidebound")],
      wishlisted: ["id-tidebound"],
    });
    await waitFor(() => expect(screen.getAllByRole("button", { name: /wishlist$/ })).toHaveLength(2));
    expect(
      screen.getAllByRole("button", { name: /wishlist$/ }).map((heart) => heart.getAttribute("aria-label")),
    ).toEqual(["Add to wishlist", "Remove from wishlist"]);
    await user.click(screen.getByRole("button", { name: "Add to wishlist" }));
    expect(backend.mutation).toHaveBeenCalledOnce();
    expect(backend.mutation.mock.calls[0][1]).toEqual({ gameId: "id-emberfall" });
    expect(router.state.location.pathname).toBe("/browse");
  });
});

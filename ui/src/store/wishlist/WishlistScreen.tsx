import { useQuery } from "convex/react";
import { LayoutGrid, List } from "lucide-react";
import { useSearchParams } from "react-router";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { cn } from "../../core/ui/cn";
import { withView, type LibraryView } from "../../launcher/library/libraryParams";
import type { StoreGame } from "../cards/storeGame";
import { WishlistCard, WishlistCardPlaceholder } from "./WishlistCard";
import { WISHLIST_COLUMNS, WishlistRow, WishlistRowPlaceholder } from "./WishlistRow";

const PLACEHOLDERS = Array.from({ length: 8 }, (_, index) => index);

/** "/account/wishlist": the games the user wished for, as a grid or a list (kept in the address). */
export function WishlistScreen() {
  const [params, setParams] = useSearchParams();
  const view: LibraryView = params.get("view") === "list" ? "list" : "grid";
  const games = useQuery(api.wishlists.listMyWishlist, useSignedInArgs({})) as StoreGame[] | undefined;
  const loading = games === undefined;

  const viewButton = (choice: LibraryView) =>
    cn(
      "inline-flex size-9 items-center justify-center rounded-lg",
      view === choice ? "bg-brand-600 text-white" : "hover:bg-zinc-100 dark:hover:bg-white/10",
    );

  return (
    <section className="space-y-6">
      <div className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h1 className="text-3xl font-bold tracking-tight">My Wishlist</h1>
          {games && (
            <p className="text-muted mt-1" data-testid="wishlist-count">
              {games.length === 1 ? "1 game" : `${games.length} games`}
            </p>
          )}
        </div>
        <div className="flex gap-1">
          <button
            type="button"
            aria-label="Grid view"
            aria-pressed={view === "grid"}
            className={viewButton("grid")}
            onClick={() => setParams(withView(params, "grid"))}
          >
            <LayoutGrid className="size-4" />
          </button>
          <button
            type="button"
            aria-label="List view"
            aria-pressed={view === "list"}
            className={viewButton("list")}
            onClick={() => setParams(withView(params, "list"))}
          >
            <List className="size-4" />
          </button>
        </div>
      </div>
      {games?.length === 0 ? (
        <p className="surface text-muted px-6 py-12 text-center">
          Your wishlist is empty. Browse the store to add games.
        </p>
      ) : view === "list" ? (
        <div role="table" aria-label="Wishlist" className="surface overflow-x-auto">
          <div
            role="row"
            className={`${WISHLIST_COLUMNS} text-muted border-b border-zinc-200 px-4 py-2 text-xs font-semibold uppercase dark:border-white/10`}
          >
            {["Game", "Platforms", "Price"].map((column) => (
              <span key={column} role="columnheader">
                {column}
              </span>
            ))}
            <span role="columnheader" className="sr-only">
              Actions
            </span>
          </div>
          <div className="divide-y divide-zinc-200 dark:divide-white/10">
            {loading
              ? PLACEHOLDERS.map((key) => <WishlistRowPlaceholder key={key} />)
              : games.map((game) => <WishlistRow key={game._id} game={game} />)}
          </div>
        </div>
      ) : (
        <div className="grid grid-cols-2 gap-4 sm:grid-cols-3 lg:grid-cols-4">
          {loading
            ? PLACEHOLDERS.map((key) => <WishlistCardPlaceholder key={key} />)
            : games.map((game) => <WishlistCard key={game._id} game={game} />)}
        </div>
      )}
    </section>
  );
}

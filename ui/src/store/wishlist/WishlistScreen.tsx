import { useQuery } from "convex/react";
import { useSearchParams } from "react-router";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { GameCardPlaceholder } from "../../core/ui/gameList/GameCard";
import { ListTable } from "../../core/ui/gameList/ListTable";
import { ViewToggle, type ListView } from "../../core/ui/gameList/ViewToggle";
import { withView } from "../../launcher/library/libraryParams";
import type { StoreGame } from "../cards/storeGame";
import { WishlistCard } from "./WishlistCard";
import { WISHLIST_COLUMNS, WishlistRow, WishlistRowPlaceholder } from "./WishlistRow";

const PLACEHOLDERS = Array.from({ length: 8 }, (_, index) => index);

/** "/account/wishlist": the games the user wished for, as a grid or a list (kept in the address). */
export function WishlistScreen() {
  const [params, setParams] = useSearchParams();
  const view: ListView = params.get("view") === "list" ? "list" : "grid";
  const games = useQuery(api.wishlists.listMyWishlist, useSignedInArgs({})) as StoreGame[] | undefined;
  const loading = games === undefined;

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
          <ViewToggle view={view} onView={(choice) => setParams(withView(params, choice))} />
        </div>
      </div>
      {games?.length === 0 ? (
        <p className="surface text-muted px-6 py-12 text-center">
          Your wishlist is empty. Browse the store to add games.
        </p>
      ) : view === "list" ? (
        <ListTable label="Wishlist" columnsClass={WISHLIST_COLUMNS} columns={["Game", "Platforms", "Price"]} withActions>
          {loading
            ? PLACEHOLDERS.map((key) => <WishlistRowPlaceholder key={key} />)
            : games.map((game) => <WishlistRow key={game._id} game={game} />)}
        </ListTable>
      ) : (
        <div className="grid grid-cols-2 gap-4 sm:grid-cols-3 lg:grid-cols-4">
          {loading
            ? PLACEHOLDERS.map((key) => <GameCardPlaceholder key={key} />)
            : games.map((game) => <WishlistCard key={game._id} game={game} />)}
        </div>
      )}
    </section>
  );
}

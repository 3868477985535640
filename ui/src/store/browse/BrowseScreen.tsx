import { usePaginatedQuery } from "convex/react";
import { Heart, ShoppingCart } from "lucide-react";
import { useEffect } from "react";
import { Link, useSearchParams } from "react-router";
import { api } from "../../core/backend/api";
import { InfiniteListSentinel } from "../../core/backend/InfiniteListSentinel";
import { PATHS } from "../../core/routes/paths";
import { LoadMoreButton } from "../../core/ui/gameList/LoadMoreButton";
import { withoutFilters, withToggled } from "../../launcher/library/libraryParams";
import { StoreCard, StoreCardPlaceholder } from "../cards/StoreCard";
import type { StoreGame } from "../cards/storeGame";
import { useStoreWishlist } from "../cards/useStoreWishlist";
import { BrowseFilterPanel } from "./BrowseFilterPanel";
import {
  browseQueryArgs,
  isSearching,
  readBrowseChoices,
  translateDiscoverLinks,
  withPrice,
  withSearch,
  withSort,
} from "./browseParams";
import { BrowseToolbar } from "./BrowseToolbar";
import { SearchBox } from "./SearchBox";

const PAGE_SIZE = 24;
const PLACEHOLDERS = Array.from({ length: 10 }, (_, index) => index);
const sideLink =
  "inline-flex h-11 items-center gap-2 rounded-xl border border-zinc-300 px-4 text-sm font-medium hover:bg-zinc-100 dark:border-white/15 dark:hover:bg-white/5";

/** "/browse": search, sort and filters, all kept in the address so links and history restore them. */
export function BrowseScreen() {
  const [params, setParams] = useSearchParams();
  const choices = readBrowseChoices(params);
  const searching = isSearching(choices);
  const wishlist = useStoreWishlist();
  const { results, status, loadMore } = usePaginatedQuery(api.games.browse, browseQueryArgs(choices), {
    initialNumItems: PAGE_SIZE,
  });
  const games = results as StoreGame[];
  const loading = status === "LoadingFirstPage";

  // The footer's Discover links carry their own vocabulary; rewrite them into the filters in place.
  const discover = translateDiscoverLinks(params)?.toString();
  useEffect(() => {
    if (discover !== undefined) setParams(new URLSearchParams(discover), { replace: true });
  }, [discover, setParams]);

  return (
    <div className="mx-auto max-w-7xl space-y-6 px-4 py-8">
      <div className="flex flex-wrap items-center gap-3">
        <SearchBox
          value={choices.q}
          onCommit={(text) => setParams((current) => withSearch(current, text), { replace: true })}
        />
        <Link to={PATHS.ACCOUNT_WISHLIST} className={sideLink}>
          <Heart className="size-4" />
          Wishlist
        </Link>
        <Link to={PATHS.ACCOUNT_CART} className={sideLink}>
          <ShoppingCart className="size-4" />
          Cart
        </Link>
      </div>
      <div className="grid gap-6 lg:grid-cols-[16rem_minmax(0,1fr)]">
        <BrowseFilterPanel
          choices={choices}
          onPrice={(price) => setParams(withPrice(params, price))}
          onToggle={(name, value) => setParams(withToggled(params, name, value))}
        />
        <div className="min-w-0 space-y-4">
          <BrowseToolbar
            choices={choices}
            searching={searching}
            onSort={(sort) => setParams(withSort(params, sort))}
            onRemovePrice={() => setParams(withPrice(params, null))}
            onRemove={(name, value) => setParams(withToggled(params, name, value))}
            onClear={() => setParams(withoutFilters(params))}
          />
          {!loading && games.length === 0 ? (
            <p className="surface text-muted px-6 py-12 text-center">
              {searching ? `No games match “${choices.q}”.` : "No games match these filters."}
            </p>
          ) : (
            <div className="grid grid-cols-2 gap-4 sm:grid-cols-3 xl:grid-cols-4" data-testid="browse-results">
              {loading
                ? PLACEHOLDERS.map((key) => <StoreCardPlaceholder key={key} />)
                : games.map((game) => <StoreCard key={game._id} game={game} wishlist={wishlist} />)}
            </div>
          )}
          <InfiniteListSentinel status={status} loadMore={loadMore} pageSize={PAGE_SIZE} />
          <LoadMoreButton status={status} loadMore={loadMore} pageSize={PAGE_SIZE} />
        </div>
      </div>
    </div>
  );
}

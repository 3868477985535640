import { usePaginatedQuery } from "convex/react";
import { useSearchParams } from "react-router";
import { api } from "../../core/backend/api";
import { connectionStore, isOffline } from "../../core/connection/connectionStore";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { isNativeHost } from "../../core/host/nativeHost";
import { GameCardPlaceholder } from "../../core/ui/gameList/GameCard";
import { ListTable } from "../../core/ui/gameList/ListTable";
import { LoadMoreButton } from "../../core/ui/gameList/LoadMoreButton";
import { LibraryCard } from "./LibraryCard";
import type { LibraryEntry } from "./libraryEntry";
import { LibraryFilterPanel } from "./LibraryFilterPanel";
import { OfflineLibrary } from "./OfflineLibrary";
import {
  libraryQueryArgs,
  readLibraryChoices,
  sortOptionsFor,
  withoutFilters,
  withSort,
  withToggled,
  withView,
} from "./libraryParams";
import { LIST_COLUMNS, LibraryRow, LibraryRowPlaceholder } from "./LibraryRow";
import { LibraryToolbar } from "./LibraryToolbar";

const PAGE_SIZE = 24;
const PLACEHOLDERS = Array.from({ length: 8 }, (_, index) => index);

function LibraryHeading() {
  return (
    <h1 className="text-3xl font-bold tracking-tight">
      <span className="text-muted font-medium">My</span> Game Library
    </h1>
  );
}

/** "/account/library": the signed-in user's games; with no platform, the games installed here. */
export function LibraryScreen() {
  const offline = connectionStore(isOffline);
  if (isNativeHost() && offline) {
    return (
      <section>
        <LibraryHeading />
        <div className="mt-6">
          <OfflineLibrary />
        </div>
      </section>
    );
  }
  return <OnlineLibrary />;
}

/** The backend's list, with sort, filters and two views kept in the address. */
function OnlineLibrary() {
  const insideHost = isNativeHost();
  const [params, setParams] = useSearchParams();
  const choices = readLibraryChoices(params, insideHost);
  const { results, status, loadMore } = usePaginatedQuery(
    api.purchases.listMyLibrary,
    useSignedInArgs(libraryQueryArgs(choices)),
    { initialNumItems: PAGE_SIZE },
  );
  const games = results as LibraryEntry[];
  const filtered = choices.genres.length > 0 || choices.platforms.length > 0;
  const loading = status === "LoadingFirstPage";

  return (
    <section>
      <LibraryHeading />
      <div className="mt-6 grid gap-6 lg:grid-cols-[16rem_minmax(0,1fr)]">
        <LibraryFilterPanel
          genres={choices.genres}
          platforms={choices.platforms}
          onToggle={(name, value) => setParams(withToggled(params, name, value))}
        />
        <div className="min-w-0 space-y-4">
          <LibraryToolbar
            choices={choices}
            sortOptions={sortOptionsFor(insideHost)}
            onSort={(sort) => setParams(withSort(params, sort))}
            onRemove={(name, value) => setParams(withToggled(params, name, value))}
            onClear={() => setParams(withoutFilters(params))}
            onView={(view) => setParams(withView(params, view))}
          />
          {!loading && games.length === 0 ? (
            <p className="surface text-muted px-6 py-12 text-center">
              {filtered ? "No games in your library match these filters." : "You don't own any games yet."}
            </p>
          ) : choices.view === "list" ? (
            <ListTable
              label="Game library"
              columnsClass={LIST_COLUMNS}
              columns={["Game", "Achievements", "Time Played", "Last Played", "Size"]}
              withActions
            >
              {loading
                ? PLACEHOLDERS.map((key) => <LibraryRowPlaceholder key={key} />)
                : games.map((game) => <LibraryRow key={game._id} game={game} />)}
            </ListTable>
          ) : (
            <div className="grid grid-cols-2 gap-4 sm:grid-cols-3 xl:grid-cols-4">
              {loading
                ? PLACEHOLDERS.map((key) => <GameCardPlaceholder key={key} />)
                : games.map((game) => <LibraryCard key={game._id} game={game} />)}
            </div>
          )}
          <LoadMoreButton status={status} loadMore={loadMore} pageSize={PAGE_SIZE} />
        </div>
      </div>
    </section>
  );
}

import { useMutation, useQuery } from "convex/react";
import type { FunctionReference } from "convex/server";
import { Link } from "react-router";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { PATHS } from "../../core/routes/paths";
import { Button } from "../../core/ui/Button";
import { ListTable } from "../../core/ui/gameList/ListTable";
import { adminDate } from "../shared/adminFormat";
import { AdminGameCell, AdminGameDetailCells } from "../shared/AdminGameCells";
import type { CuratedEntry } from "../shared/adminTypes";
import { BackToDashboard } from "../shared/BackToDashboard";
import { PlaceholderRows } from "../shared/PlaceholderRows";
import { useRowAction } from "../shared/RowActionsMenu";

interface CuratedList {
  title: string;
  /** Where the games are shown, for the intro line. */
  shownIn: string;
  empty: string;
  list: FunctionReference<"query", "public", Record<string, never>>;
  remove: FunctionReference<"mutation", "public", { gameId: string }>;
}

const FEATURED: CuratedList = {
  title: "Featured games",
  shownIn: "home page spotlight",
  empty: "No featured games yet. Feature games from the all games table.",
  list: api.featuredGames.listFeaturedAdmin,
  remove: api.featuredGames.removeFeatured,
};

const PROMOTED: CuratedList = {
  title: "Promoted games",
  shownIn: "home page promotions",
  empty: "No promoted games yet. Promote games from the all games table.",
  list: api.promotedGames.listPromotedAdmin,
  remove: api.promotedGames.removePromoted,
};

const COLUMNS = ["Game", "Developer", "Genres", "Platforms", "Price", "Added", "Actions"];
const GRID = "grid min-w-[52rem] grid-cols-[2.4fr_1.2fr_1.3fr_1fr_1.3fr_1fr_7rem] items-center gap-3";

function RemoveButton({ gameId, remove }: { gameId: string; remove: CuratedList["remove"] }) {
  const removeGame = useMutation(remove);
  const { running, run } = useRowAction();
  return (
    <Button variant="outline" size="sm" disabled={running} onClick={() => run(() => removeGame({ gameId }))}>
      {running ? "Removing…" : "Remove"}
    </Button>
  );
}

function CuratedGamesScreen({ curated }: { curated: CuratedList }) {
  const entries = useQuery(curated.list, useSignedInArgs({})) as CuratedEntry[] | undefined;
  return (
    <div className="space-y-6">
      <header className="space-y-1">
        <BackToDashboard />
        <h1 className="text-2xl font-bold tracking-tight">{curated.title}</h1>
        <p className="text-muted text-sm">
          Games currently shown in the {curated.shownIn}. Add games from the{" "}
          <Link to={PATHS.DASHBOARD_GAMES} className="text-brand-600 hover:underline dark:text-brand-300">
            all games table
          </Link>
          .
        </p>
      </header>
      {entries?.length === 0 ? (
        <p className="surface text-muted p-8 text-center text-sm">{curated.empty}</p>
      ) : (
        <ListTable label={curated.title} columnsClass={GRID} columns={COLUMNS}>
          {entries === undefined ? (
            <PlaceholderRows count={6} />
          ) : (
            entries.map((entry) => (
              <div key={entry.featuredId ?? entry.promotedId ?? entry.game._id} role="row" className={`${GRID} px-4 py-2`}>
                <AdminGameCell game={entry.game} />
                <AdminGameDetailCells game={entry.game} />
                <span role="cell" className="text-sm">
                  {adminDate(entry.addedAt)}
                </span>
                <span role="cell">
                  <RemoveButton gameId={entry.game._id} remove={curated.remove} />
                </span>
              </div>
            ))
          )}
        </ListTable>
      )}
    </div>
  );
}

export const FeaturedGamesScreen = () => <CuratedGamesScreen curated={FEATURED} />;
export const PromotedGamesScreen = () => <CuratedGamesScreen curated={PROMOTED} />;

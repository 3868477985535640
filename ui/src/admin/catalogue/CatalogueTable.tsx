import { ListTable } from "../../core/ui/gameList/ListTable";
import { adminDate } from "../shared/adminFormat";
import { AdminGameCell, AdminGameDetailCells } from "../shared/AdminGameCells";
import { statusLabel, type CatalogueGame } from "../shared/adminTypes";
import { PlaceholderRows } from "../shared/PlaceholderRows";
import { GameActionsMenu } from "./GameActionsMenu";

const COLUMNS = ["Game", "Developer", "Genres", "Platforms", "Price", "DL", "Status", "Created"];
const GRID = "grid min-w-[60rem] grid-cols-[2.4fr_1.2fr_1.3fr_1fr_1.3fr_0.8fr_0.9fr_1fr_2rem] items-center gap-2";

/** One catalogue page: eight placeholder rows while it loads. */
export function CatalogueTable({ games }: { games: CatalogueGame[] | undefined }) {
  if (games?.length === 0) {
    return <p className="surface text-muted p-8 text-center text-sm">No games match these filters.</p>;
  }
  return (
    <ListTable label="Games" columnsClass={GRID} columns={COLUMNS} withActions>
      {games === undefined ? (
        <PlaceholderRows count={8} />
      ) : (
        games.map((game) => (
          <div key={game._id} role="row" className={`${GRID} px-4 py-2`}>
            <AdminGameCell game={game} />
            <AdminGameDetailCells game={game} />
            <span role="cell" className="text-sm">
              {game.downloadCount ?? 0}
              <span className="text-muted block text-xs">{game.purchaseCount ?? 0} sales</span>
            </span>
            <span role="cell" className="text-sm">
              {statusLabel(game.status)}
            </span>
            <span role="cell" className="text-sm">
              {adminDate(game._creationTime)}
            </span>
            <span role="cell">
              <GameActionsMenu game={game} />
            </span>
          </div>
        ))
      )}
    </ListTable>
  );
}

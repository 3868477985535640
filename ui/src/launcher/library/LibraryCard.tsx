import { GameCard } from "../../core/ui/gameList/GameCard";
import { GameActionCompact } from "../gameAction/GameActionCompact";
import type { LibraryEntry } from "./libraryEntry";
import { LibraryOptionsMenu } from "./LibraryOptionsMenu";

export function LibraryCard({ game }: { game: LibraryEntry }) {
  return (
    <GameCard game={game} testId="library-card" bodyClassName="flex flex-1 flex-col gap-3 p-3">
      <div className="mt-auto flex flex-wrap items-center justify-between gap-2">
        <GameActionCompact game={game} />
        <LibraryOptionsMenu game={game} />
      </div>
    </GameCard>
  );
}

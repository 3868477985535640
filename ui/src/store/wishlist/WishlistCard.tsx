import { GameCard } from "../../core/ui/gameList/GameCard";
import { MoreOptionsMenu } from "../../launcher/library/MoreOptionsMenu";
import type { StoreGame } from "../cards/storeGame";
import { StorePrice } from "../cards/StorePrice";
import { RemoveButton } from "./RemoveButton";

export function WishlistCard({ game }: { game: StoreGame }) {
  return (
    <GameCard game={game} testId="wishlist-entry" dataSlug={game.slug} bodyClassName="flex flex-1 flex-col gap-2 p-3">
      <StorePrice game={game} className="text-sm" />
      <div className="mt-auto flex items-center justify-between gap-2 pt-1">
        <RemoveButton gameId={game._id} />
        <MoreOptionsMenu slug={game.slug} />
      </div>
    </GameCard>
  );
}

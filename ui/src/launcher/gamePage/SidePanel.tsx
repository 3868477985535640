import { Flag, Share2 } from "lucide-react";
import type { ReactNode } from "react";
import { assetUrl } from "../../core/config/endpoints";
import { Button } from "../../core/ui/Button";
import { GameActionButton } from "../gameAction/GameActionButton/GameActionButton";
import { GameMaintenanceSection } from "../manage/GameMaintenanceSection";
import { ContentRatingBadge } from "./ContentRatingBadge";
import type { GameDetail } from "./gameDetail";
import { PlatformIcons } from "./PlatformIcons";
import { PriceBlock } from "./PriceBlock";
import { releaseDateText } from "./releaseDateText";
import { WishlistButton } from "./WishlistButton";

/**
 * The game page's right-hand panel. The overview shows it in full, with the price and the facts; the
 * other tabs show the short form.
 */
export function SidePanel({ game, variant = "full" }: { game: GameDetail; variant?: "full" | "short" }) {
  return (
    <aside className="surface h-fit space-y-5 p-5 lg:sticky lg:top-24">
      {game.logoUrl ? (
        <img src={assetUrl(game.logoUrl)} alt={game.title} className="mx-auto max-h-24 object-contain" />
      ) : (
        <p className="text-center text-xl font-semibold">{game.title}</p>
      )}
      <ContentRatingBadge rating={game.contentRating} />
      {variant === "full" && <PriceBlock game={game} />}
      <GameActionButton game={game} />
      <GameMaintenanceSection game={game} />
      <WishlistButton game={game} />
      {variant === "full" && (
        <dl className="divide-y divide-zinc-200 text-sm dark:divide-white/10">
          <Fact label="Refund">Refundable</Fact>
          <Fact label="Developer">{game.developer || "—"}</Fact>
          <Fact label="Publisher">{game.publisher || "—"}</Fact>
          <Fact label="Release Date">{releaseDateText(game.releaseDate)}</Fact>
          <Fact label="Platforms">
            <PlatformIcons platforms={game.platforms} />
          </Fact>
        </dl>
      )}
      <div className="grid grid-cols-2 gap-2">
        <Button variant="ghost" size="sm">
          <Share2 className="size-4" />
          Share
        </Button>
        <Button variant="ghost" size="sm">
          <Flag className="size-4" />
          Report
        </Button>
      </div>
    </aside>
  );
}

function Fact({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex items-center justify-between gap-4 py-2.5">
      <dt className="text-muted">{label}</dt>
      <dd className="text-right font-medium">{children}</dd>
    </div>
  );
}

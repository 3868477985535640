import { useQuery } from "convex/react";
import { Link, useParams } from "react-router";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { PATHS } from "../../core/routes/paths";
import { formatPrice } from "../../launcher/format/formatters";
import { ReviewDecision } from "./ReviewDecision";
import { ReviewSections } from "./ReviewSections";
import type { ReviewGame } from "./reviewTypes";

/** One submitted game with everything a reviewer checks, and the decision. */
export function ReviewScreen() {
  const { gameId = "" } = useParams();
  const game = useQuery(api.games.getGame, useSignedInArgs({ gameId })) as ReviewGame | null | undefined;
  if (game === undefined) return <p className="text-muted">Loading…</p>;
  if (game === null) return <p className="text-muted">Game not found.</p>;
  const inReview = game.status === "pending_review";
  return (
    <div className="space-y-6">
      <header className="space-y-1">
        <Link to={PATHS.DASHBOARD} className="text-muted text-sm hover:underline">
          ← Review queue
        </Link>
        <h1 className="text-2xl font-bold tracking-tight">{game.title}</h1>
        <p className="text-muted text-sm">
          {game.developer ?? "—"} · {game.publisher ?? "—"} · {formatPrice(game.price)}
        </p>
        {!inReview && (
          <p className="rounded-lg bg-amber-100 px-3 py-2 text-sm text-amber-900 dark:bg-amber-500/15 dark:text-amber-200">
            This game is {game.status}, not pending review.
          </p>
        )}
      </header>
      <ReviewSections game={game} />
      <ReviewDecision gameId={game._id} inReview={inReview} />
    </div>
  );
}

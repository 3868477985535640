import { useMutation, useQuery } from "convex/react";
import { Link, useNavigate, useParams } from "react-router";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { PATHS } from "../../core/routes/paths";
import { CenteredSpinner } from "../../core/ui/Spinner";
import { formatListPrice } from "../format/portalFormats";
import { gameInfoSection, isEditable, STATUS_LABELS } from "../games/gameStatus";
import { ListingForm } from "../listing/ListingForm";
import { valuesFromListing } from "../listing/listingValues";
import type { DeveloperGame } from "../model/types";
import { GameThumbnail } from "../ui/GameThumbnail";
import { PortalSection } from "../ui/PortalSection";
import { GameFileSections } from "./GameFileSections";
import { LiveSettings } from "./LiveSettings";
import { SubmissionPanel } from "./SubmissionPanel";

/** One game of the developer: its files, its listing and its review. */
export function DeveloperGameEditScreen() {
  const { gameId = "" } = useParams();
  const game = useQuery(api.games.getGame, useSignedInArgs({ gameId }));
  if (game === undefined) return <CenteredSpinner />;
  if (game === null) {
    return (
      <div className="rounded-2xl border border-zinc-200 p-10 text-center dark:border-white/10">
        <h2 className="text-xl font-semibold">Game not found</h2>
        <p className="text-muted mt-2 text-sm">This game doesn't exist or you don't have access.</p>
        <Link to={PATHS.DEVELOPER_GAMES} className="text-brand-500 mt-4 inline-block text-sm hover:underline">
          ← Back to games
        </Link>
      </div>
    );
  }
  return <GameEditor game={game} />;
}

function GameHeader({ game }: { game: DeveloperGame }) {
  return (
    <header className="flex gap-4">
      <GameThumbnail storageKey={game.thumbnailUrl} className="w-20" />
      <div className="space-y-1">
        <h2 className="text-2xl font-semibold">{game.title || "Untitled game"}</h2>
        <p className="flex flex-wrap items-center gap-2 text-sm">
          <span className="rounded-full bg-zinc-100 px-2 py-0.5 dark:bg-white/10">{STATUS_LABELS[game.status]}</span>
          {game.earlyAccess && <span className="rounded-full bg-amber-100 px-2 py-0.5 text-amber-800">Early Access</span>}
          <span>{formatListPrice(game.price)}</span>
          {game.releaseDate && <span className="text-muted">· {game.releaseDate}</span>}
        </p>
        <p className="text-muted text-sm">{game.genres.join(" · ")}</p>
      </div>
    </header>
  );
}

function GameEditor({ game }: { game: DeveloperGame }) {
  const navigate = useNavigate();
  const updateGame = useMutation(api.games.updateGame);
  const section = gameInfoSection(game.status);
  return (
    <div className="space-y-6">
      <GameHeader game={game} />
      {game.status === "rejected" && (
        <div role="note" className="rounded-2xl bg-red-50 p-4 text-sm text-red-900 dark:bg-red-500/10 dark:text-red-200">
          <p className="font-semibold">Rejected by reviewer</p>
          {game.rejectionReason && <p className="mt-1">{game.rejectionReason}</p>}
        </div>
      )}
      {isEditable(game.status) && <SubmissionPanel game={game} />}
      <GameFileSections game={game} />
      {section === "listing" && (
        <PortalSection title="Game Info">
          <ListingForm
            key={game._id}
            mode="edit"
            initialValues={valuesFromListing(game)}
            onSave={async (listing) => {
              await updateGame({ gameId: game._id, ...listing });
              navigate(PATHS.DEVELOPER_GAMES);
            }}
            onCancel={() => navigate(PATHS.DEVELOPER_GAMES)}
          />
        </PortalSection>
      )}
      {section === "liveSettings" && <LiveSettings game={game} />}
      {section === "inReview" && (
        <p className="rounded-2xl border border-zinc-200 p-4 text-sm dark:border-white/10">
          This game is currently in review and cannot be edited at this time.
        </p>
      )}
    </div>
  );
}

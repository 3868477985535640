import { useMutation } from "convex/react";
import { ArrowLeft } from "lucide-react";
import { Link, useNavigate } from "react-router";
import { api } from "../../core/backend/api";
import { launcherDownloadUrl } from "../../core/host/launcherLinks";
import { isNativeHost } from "../../core/host/nativeHost";
import { developerGameEdit, PATHS } from "../../core/routes/paths";
import { ListingForm } from "../listing/ListingForm";
import { emptyListing } from "../listing/listingValues";

const STEPS = [
  ["Game Info", "Title, description, platforms & pricing"],
  ["Media & Builds", "Thumbnail, screenshots and game files"],
  ["Submit for Review", "Admin reviews before going live"],
] as const;

/** A new game's draft. Builds are uploaded from the desktop program only. */
export function DeveloperAddGameScreen() {
  if (!isNativeHost()) return <LauncherRequired />;
  return <NewGame />;
}

function LauncherRequired() {
  return (
    <div className="rounded-2xl border border-zinc-200 p-10 text-center dark:border-white/10">
      <h2 className="text-xl font-semibold">Launcher Required</h2>
      <p className="text-muted mx-auto mt-2 max-w-md text-sm">
        Game uploads are only available in the Talvo Launcher. Download the launcher to publish and manage your games.
      </p>
      <a
        href={launcherDownloadUrl(navigator.userAgent)}
        target="_blank"
        rel="noopener noreferrer"
        className="bg-brand-600 hover:bg-brand-700 mt-6 inline-block rounded-xl px-4 py-2 text-sm font-medium text-white"
      >
        Download the launcher
      </a>
    </div>
  );
}

function NewGame() {
  const navigate = useNavigate();
  const createGame = useMutation(api.games.createGame);
  return (
    <div className="space-y-6">
      <Link to={PATHS.DEVELOPER_GAMES} className="text-muted inline-flex items-center gap-1 text-sm hover:underline">
        <ArrowLeft className="size-4" /> My Games
      </Link>
      <header>
        <h2 className="text-xl font-semibold">Add a New Game</h2>
        <p className="text-muted text-sm">Start with the basics — you'll add media and uploads after creating the draft.</p>
      </header>
      <section aria-label="How it works" className="rounded-2xl border border-zinc-200 p-5 dark:border-white/10">
        <h3 className="mb-3 font-semibold">How it works</h3>
        <ol className="grid gap-4 md:grid-cols-3">
          {STEPS.map(([title, text], index) => (
            <li key={title} className="flex gap-3">
              <span className="bg-brand-600 flex size-7 shrink-0 items-center justify-center rounded-full text-sm text-white">
                {index + 1}
              </span>
              <span>
                <span className="block font-medium">{title}</span>
                <span className="text-muted text-sm">{text}</span>
              </span>
            </li>
          ))}
        </ol>
      </section>
      <ListingForm
        mode="create"
        initialValues={emptyListing()}
        onSave={async (listing) => {
          navigate(developerGameEdit(await createGame(listing)));
        }}
        onCancel={() => navigate(PATHS.DEVELOPER_GAMES)}
      />
    </div>
  );
}

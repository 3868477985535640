import { useQuery } from "convex/react";
import { ArrowLeft } from "lucide-react";
import { Outlet, useNavigate, useParams } from "react-router";
import { api } from "../../core/backend/api";
import type { GameDetail, GamePageContext } from "./gameDetail";
import { GameTabs } from "./GameTabs";

/** "/games/:gameId": loads the game once by its slug and hands it to the tab screens. */
export function GamePageLayout() {
  const { gameId: slug = "" } = useParams();
  const navigate = useNavigate();
  const game = useQuery(api.games.getGameDetail, slug ? { slug } : "skip") as GameDetail | null | undefined;

  return (
    <section className="mx-auto max-w-7xl px-4 py-6 sm:py-8">
      <button
        type="button"
        onClick={() => void navigate(-1)}
        className="text-muted mb-4 inline-flex items-center gap-1.5 text-sm hover:text-zinc-900 dark:hover:text-white"
      >
        <ArrowLeft className="size-4" />
        Back
      </button>
      {game === undefined ? (
        <GamePageSkeleton />
      ) : game === null ? (
        <div className="surface px-6 py-16 text-center">
          <h1 className="text-2xl font-semibold">Game not found</h1>
          <p className="text-muted mt-2">This title may have been removed or isn't available yet.</p>
        </div>
      ) : (
        <>
          <h1 className="text-3xl font-bold tracking-tight sm:text-4xl">{game.title}</h1>
          <GameTabs slug={game.slug} />
          <Outlet context={{ game } satisfies GamePageContext} />
        </>
      )}
    </section>
  );
}

function GamePageSkeleton() {
  return (
    <div aria-busy aria-label="Loading game" className="animate-pulse">
      <div className="h-10 w-72 rounded-lg bg-zinc-200 dark:bg-white/10" />
      <div className="mt-5 h-9 w-80 rounded-lg bg-zinc-200 dark:bg-white/10" />
      <div className="mt-6 grid gap-8 lg:grid-cols-[1fr_22rem]">
        <div className="aspect-video rounded-2xl bg-zinc-200 dark:bg-white/10" />
        <div className="h-96 rounded-2xl bg-zinc-200 dark:bg-white/10" />
      </div>
    </div>
  );
}

import { Spinner } from "../../core/ui/Spinner";
import { cn } from "../../core/ui/cn";
import type { RunPhase } from "../play/runningGamesStore";

/** Takes the place of the play buttons while the game is launching or running. */
export function RunningStatus({ phase, compact = false }: { phase: RunPhase; compact?: boolean }) {
  return (
    <button
      type="button"
      disabled
      className={cn(
        "inline-flex w-full items-center justify-center gap-2 rounded-xl bg-emerald-600/15 font-medium text-emerald-700 dark:text-emerald-300",
        compact ? "h-8 px-3 text-sm" : "h-12 px-6 text-base",
      )}
    >
      {phase === "launching" ? (
        <>
          <Spinner className="size-4 text-current" label="Launching" />
          Launching…
        </>
      ) : (
        <>
          {/* A steady dot: the game has the machine now, and a pulse would repaint the window all the while. */}
          <span className="size-2.5 rounded-full bg-emerald-500" aria-hidden />
          Running
        </>
      )}
    </button>
  );
}

import { useMutation } from "convex/react";
import { Ellipsis } from "lucide-react";
import { DropdownMenu } from "radix-ui";
import { useState } from "react";
import { api } from "../../core/backend/api";
import { Spinner } from "../../core/ui/Spinner";
import type { CatalogueGame } from "../shared/adminTypes";

const ITEM =
  "cursor-pointer rounded-lg px-3 py-2 text-sm outline-none data-[highlighted]:bg-zinc-100 dark:data-[highlighted]:bg-white/10";

/**
 * "Feature", "Promote" and, for drafts, "Delete" behind a second "Confirm delete". Failures say nothing:
 * the live catalogue and curated lists show what really changed.
 */
export function GameActionsMenu({ game }: { game: CatalogueGame }) {
  const addFeatured = useMutation(api.featuredGames.addFeatured);
  const addPromoted = useMutation(api.promotedGames.addPromoted);
  const deleteGame = useMutation(api.games.deleteGame);
  const [running, setRunning] = useState(false);
  const [confirmingDelete, setConfirmingDelete] = useState(false);

  const run = (action: (args: { gameId: string }) => Promise<unknown>) => {
    setRunning(true);
    action({ gameId: game._id })
      .catch(() => undefined)
      .finally(() => setRunning(false));
  };

  return (
    <DropdownMenu.Root modal={false} onOpenChange={(open) => !open && setConfirmingDelete(false)}>
      <DropdownMenu.Trigger
        aria-label={`Actions for ${game.title}`}
        disabled={running}
        className="inline-flex size-8 items-center justify-center rounded-lg text-zinc-600 hover:bg-zinc-100 disabled:opacity-60 dark:text-zinc-300 dark:hover:bg-white/10"
      >
        {running ? <Spinner className="size-4" label="Working" /> : <Ellipsis className="size-4" />}
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          align="end"
          sideOffset={4}
          className="z-40 min-w-40 rounded-xl border border-zinc-200 bg-white p-1 shadow-lg dark:border-white/10 dark:bg-zinc-900"
        >
          <DropdownMenu.Item className={ITEM} onSelect={() => run(addFeatured)}>
            Feature
          </DropdownMenu.Item>
          <DropdownMenu.Item className={ITEM} onSelect={() => run(addPromoted)}>
            Promote
          </DropdownMenu.Item>
          {game.status === "draft" && (
            <DropdownMenu.Item
              className={`${ITEM} text-red-600 dark:text-red-400`}
              onSelect={(event) => {
                if (!confirmingDelete) {
                  event.preventDefault();
                  setConfirmingDelete(true);
                  return;
                }
                run(deleteGame);
              }}
            >
              {confirmingDelete ? "Confirm delete" : "Delete"}
            </DropdownMenu.Item>
          )}
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}

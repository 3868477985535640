import { useMutation } from "convex/react";
import { DropdownMenu } from "radix-ui";
import { useState } from "react";
import { api } from "../../core/backend/api";
import type { CatalogueGame } from "../shared/adminTypes";
import { MENU_ITEM, RowActionsMenu, useRowAction } from "../shared/RowActionsMenu";

/** "Feature", "Promote" and, for drafts, "Delete" behind a second "Confirm delete". */
export function GameActionsMenu({ game }: { game: CatalogueGame }) {
  const addFeatured = useMutation(api.featuredGames.addFeatured);
  const addPromoted = useMutation(api.promotedGames.addPromoted);
  const deleteGame = useMutation(api.games.deleteGame);
  const { running, run } = useRowAction();
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const gameId = game._id;

  return (
    <RowActionsMenu
      label={`Actions for ${game.title}`}
      running={running}
      onOpenChange={(open) => !open && setConfirmingDelete(false)}
    >
      <DropdownMenu.Item className={MENU_ITEM} onSelect={() => run(() => addFeatured({ gameId }))}>
        Feature
      </DropdownMenu.Item>
      <DropdownMenu.Item className={MENU_ITEM} onSelect={() => run(() => addPromoted({ gameId }))}>
        Promote
      </DropdownMenu.Item>
      {game.status === "draft" && (
        <DropdownMenu.Item
          className={`${MENU_ITEM} text-red-600 dark:text-red-400`}
          onSelect={(event) => {
            if (confirmingDelete) return run(() => deleteGame({ gameId }));
            event.preventDefault();
            setConfirmingDelete(true);
          }}
        >
          {confirmingDelete ? "Confirm delete" : "Delete"}
        </DropdownMenu.Item>
      )}
    </RowActionsMenu>
  );
}

import { DropdownMenu } from "radix-ui";
import type { ActionGame } from "../gameAction/gameTypes";
import { MaintenanceMenuItems } from "../manage/MaintenanceMenuItems";
import { useGameMaintenance } from "../manage/useGameMaintenance";
import { MoreOptionsMenu } from "./MoreOptionsMenu";

/** A library entry's "More options", with "Verify files" and "Uninstall" once it is installed here. */
export function LibraryOptionsMenu({ game }: { game: ActionGame }) {
  const maintenance = useGameMaintenance(game);
  return (
    <MoreOptionsMenu slug={game.slug}>
      {maintenance.installed && (
        <>
          <DropdownMenu.Separator className="my-1 h-px bg-zinc-200 dark:bg-white/10" />
          <MaintenanceMenuItems maintenance={maintenance} />
        </>
      )}
    </MoreOptionsMenu>
  );
}

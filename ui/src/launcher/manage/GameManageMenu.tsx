import { Settings2 } from "lucide-react";
import { DropdownMenu } from "radix-ui";
import { MaintenanceMenuItems } from "./MaintenanceMenuItems";
import type { GameMaintenanceHandle } from "./useGameMaintenance";

/** The game page's menu for an installed game: verify and uninstall. */
export function GameManageMenu({ maintenance }: { maintenance: GameMaintenanceHandle }) {
  return (
    <DropdownMenu.Root modal={false}>
      <DropdownMenu.Trigger className="text-muted inline-flex h-8 w-full items-center justify-center gap-2 rounded-lg text-sm hover:bg-zinc-100 dark:hover:bg-white/10">
        <Settings2 className="size-4" />
        Manage
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          align="center"
          sideOffset={4}
          className="z-40 min-w-40 rounded-xl border border-zinc-200 bg-white p-1 shadow-lg dark:border-white/10 dark:bg-zinc-900"
        >
          <MaintenanceMenuItems maintenance={maintenance} />
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}

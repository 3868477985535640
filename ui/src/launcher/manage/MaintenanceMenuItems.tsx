import { DropdownMenu } from "radix-ui";
import type { GameMaintenanceHandle } from "./useGameMaintenance";

export const MENU_ITEM =
  "cursor-pointer rounded-lg px-3 py-2 text-sm outline-none data-[disabled]:cursor-default data-[disabled]:opacity-50 data-[highlighted]:bg-zinc-100 dark:data-[highlighted]:bg-white/10";

/** "Verify files" and "Uninstall", in whichever menu shows an installed game. */
export function MaintenanceMenuItems({ maintenance }: { maintenance: GameMaintenanceHandle }) {
  const busy = maintenance.task !== null;
  return (
    <>
      <DropdownMenu.Item className={MENU_ITEM} disabled={busy} onSelect={maintenance.verify}>
        Verify files
      </DropdownMenu.Item>
      <DropdownMenu.Item className={`${MENU_ITEM} text-red-600 dark:text-red-400`} disabled={busy} onSelect={maintenance.uninstall}>
        Uninstall
      </DropdownMenu.Item>
    </>
  );
}

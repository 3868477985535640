import type { ActionGame } from "../gameAction/gameTypes";
import { useInstaller } from "../install/useInstaller";
import { GameManageMenu } from "./GameManageMenu";
import { MaintenanceStatus } from "./MaintenanceStatus";
import { useGameMaintenance } from "./useGameMaintenance";

/** Under the game page's action: the "Manage" menu of an installed game and its last verify or uninstall. */
export function GameMaintenanceSection({ game }: { game: ActionGame }) {
  const maintenance = useGameMaintenance(game);
  const installer = useInstaller(game._id);
  const downloading = installer.isActive || installer.queuedPlace !== null;
  return (
    <>
      <MaintenanceStatus maintenance={maintenance} />
      {maintenance.installed && !downloading && <GameManageMenu maintenance={maintenance} />}
    </>
  );
}

import { installStore } from "../../core/stores/installStore";
import type { ActionGame } from "../gameAction/gameTypes";
import { useGameAction } from "../gameAction/useGameAction";
import { downloadRequestFor } from "../install/downloadRequest";
import { useInstaller } from "../install/useInstaller";
import { IDLE_MAINTENANCE, installRootOf } from "./maintenanceState";
import { gameMaintenance, maintenanceStore } from "./maintenance";

/**
 * Verify, repair and uninstall for a game installed on this computer; `installed` is false (and
 * the actions do nothing) for any other game.
 */
export function useGameMaintenance(game: ActionGame) {
  const { action, playableInfo } = useGameAction(game);
  const installer = useInstaller(game._id);
  const state = maintenanceStore((store) => store.byGame[game._id] ?? IDLE_MAINTENANCE);
  const install = playableInfo?.install;
  const build = playableInfo?.build;
  const installPath = install?.installed ? install.installPath : null;
  const installed = (action.kind === "play" || action.kind === "update") && Boolean(installPath);

  return {
    ...state,
    installed,
    verify: () => {
      if (installed) void gameMaintenance.verify(game._id);
    },
    uninstall: () => {
      if (!installed || !installPath) return;
      void gameMaintenance.uninstall({ gameId: game._id, title: game.title || "this game", installPath });
    },
    /** Downloads the current build again into the folder the game is installed in. */
    repair: build
      ? () => {
          const root = (installPath && installRootOf(installPath, game.slug)) ?? installStore.getState().defaultInstallRoot;
          gameMaintenance.dismiss(game._id);
          installer.start(downloadRequestFor(build, game.slug, root));
        }
      : undefined,
    dismiss: () => gameMaintenance.dismiss(game._id),
  };
}

export type GameMaintenanceHandle = ReturnType<typeof useGameMaintenance>;

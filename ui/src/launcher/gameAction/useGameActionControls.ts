// Everything an action button needs: the resolved action, this button's download, the game's running
// phase, and the handlers behind each label. Shared by the full and the compact rendering.
import { useState } from "react";
import { openSignIn } from "../../core/auth/AuthProvider";
import { modalStore } from "../../core/modals/modalStore";
import { installStore } from "../../core/stores/installStore";
import { downloadRequestFor } from "../install/downloadRequest";
import { useInstaller } from "../install/useInstaller";
import { usePlay } from "../play/usePlay";
import type { ActionGame, GameBuild } from "./gameTypes";
import { useGameAction } from "./useGameAction";

export function useGameActionControls(game: ActionGame) {
  const { action, ownership } = useGameAction(game);
  const installer = useInstaller(game._id);
  const { phase: runPhase, launch } = usePlay(game._id);
  const onOpen = modalStore((state) => state.onOpen);
  const [purchasing, setPurchasing] = useState(false);

  const startWithDefaultRoot = (build: GameBuild) =>
    installer.start(downloadRequestFor(build, game.slug, installStore.getState().defaultInstallRoot));

  const get = async () => {
    setPurchasing(true);
    try {
      await ownership.purchase(game._id);
    } catch (error) {
      // The button stays as it was; the store's own screens explain purchase failures.
      console.error("Purchase failed:", error);
    } finally {
      setPurchasing(false);
    }
  };

  const openWhenSignedIn = (name: "PurchaseGame" | "PurchaseWithTalvo") => {
    if (ownership.isSignedIn) onOpen(name, { gameId: game._id });
    else openSignIn();
  };

  return {
    game,
    action,
    installer,
    runPhase,
    purchasing,
    get,
    buy: () => openWhenSignedIn("PurchaseGame"),
    buyWithTalvo: () => openWhenSignedIn("PurchaseWithTalvo"),
    openLauncher: () => onOpen("OpenLauncher", { gameId: game._id }),
    showUnsupported: () => onOpen("DeviceNotSupported", { platforms: game.platforms }),
    openInstall: (build: GameBuild) =>
      onOpen("InstallGame", {
        title: game.title,
        thumbnailUrl: game.thumbnailUrl,
        slug: game.slug,
        downloadSize: build.fileSize,
        installSize: build.installSize,
        onConfirm: (location: string) => installer.start(downloadRequestFor(build, game.slug, location)),
      }),
    update: startWithDefaultRoot,
    retry:
      action.kind === "install" || action.kind === "update" ? () => startWithDefaultRoot(action.build) : undefined,
    play: (launchCommand: string) => void launch(launchCommand),
  };
}

export type GameActionControls = ReturnType<typeof useGameActionControls>;

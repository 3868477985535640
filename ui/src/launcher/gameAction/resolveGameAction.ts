// What the user can do with a game right now. Pure: the hook around it supplies ownership, the host
// flag, the device platform and the playable-info answer.
import type { DesktopPlatform } from "../../core/platform/detectPlatform";
import type { ActionGame, GameAction, GamePlatforms, PlayableInfo } from "./gameTypes";
import { isUpcoming, todayUtc } from "./isUpcoming";

export interface ActionContext {
  /** Owned-games answer still arriving for a signed-in user. */
  ownershipLoading: boolean;
  owned: boolean;
  insideHost: boolean;
  platform: DesktopPlatform;
  /** `undefined` while the playable-info subscription has not answered (or is skipped). */
  playableInfo: PlayableInfo | undefined;
  today?: string;
}

/** A platform is supported only when the game's flag for it is exactly true. */
export function supportsDesktop(platforms: GamePlatforms, platform: DesktopPlatform): boolean {
  return platform !== "other" && platforms[platform] === true;
}

/** Playable info is asked for only when it can change the answer: owned, in the host, on a supported platform. */
export function wantsPlayableInfo(
  game: Pick<ActionGame, "platforms">,
  context: Pick<ActionContext, "owned" | "insideHost" | "platform"> & { signedIn: boolean },
): boolean {
  return context.signedIn && context.insideHost && context.owned && supportsDesktop(game.platforms, context.platform);
}

export function resolveGameAction(game: ActionGame, context: ActionContext): GameAction {
  if (context.ownershipLoading) return { kind: "loading" };
  if (!context.owned) {
    if (isUpcoming(game, context.today ?? todayUtc()) && !game.earlyAccess) return { kind: "comingSoon" };
    return game.price > 0 ? { kind: "buy", price: game.price } : { kind: "get" };
  }
  if (!context.insideHost) return { kind: "owned" };
  if (!supportsDesktop(game.platforms, context.platform)) return { kind: "unsupportedPlatform" };
  const info = context.playableInfo;
  if (info === undefined) return { kind: "loading" };
  const { build, install } = info;
  if (!build) return { kind: "unsupportedPlatform" };
  if (!install || !install.installed || !install.launchCommand) return { kind: "install", build };
  if (install.installedVersion !== build.version) {
    return { kind: "update", build, launchCommand: install.launchCommand };
  }
  return { kind: "play", launchCommand: install.launchCommand };
}

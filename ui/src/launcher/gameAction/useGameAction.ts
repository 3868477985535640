import { useQuery } from "convex/react";
import { useEffect } from "react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { isNativeHost } from "../../core/host/nativeHost";
import { detectDesktopPlatform } from "../../core/platform/detectPlatform";
import { sessionStore } from "../../core/session/sessionStore";
import { rememberGame } from "../library/libraryCache";
import type { ActionGame, GameAction, PlayableInfo } from "./gameTypes";
import { resolveGameAction, wantsPlayableInfo } from "./resolveGameAction";
import { useOwnership, type Ownership } from "./useOwnership";

/** The game's current action, recomputed live as ownership, builds and install records change. */
export function useGameAction(game: ActionGame): { action: GameAction; ownership: Ownership; playableInfo: PlayableInfo | undefined } {
  const ownership = useOwnership();
  const insideHost = isNativeHost();
  const platform = detectDesktopPlatform();
  const owned = ownership.owns(game._id);
  const wanted = wantsPlayableInfo(game, { signedIn: ownership.isSignedIn, insideHost, owned, platform });
  const playableArgs = useSignedInArgs({ gameId: game._id, platform });
  const playableInfo = useQuery(api.libraryEntries.getPlayableInfo, wanted ? playableArgs : "skip") as
    | PlayableInfo
    | undefined;
  const user = sessionStore((state) => state.user);
  // Every answer about an owned game updates what the library can show with no platform.
  useEffect(() => {
    if (user && playableInfo !== undefined) void rememberGame(user, game, playableInfo?.install);
  }, [user, game, playableInfo]);
  const action = resolveGameAction(game, {
    ownershipLoading: ownership.isLoading,
    owned,
    insideHost,
    platform,
    playableInfo,
  });
  return { action, ownership, playableInfo: wanted ? playableInfo : undefined };
}

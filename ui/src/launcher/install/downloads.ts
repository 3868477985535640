// One installer per game for the whole page. Every action button of a game shows the same download,
// so a second button can neither miss a running download nor start another one over the same partial
// file; a download keeps going, and is recorded when it finishes, after its screen is left.
import { create } from "zustand";
import { api } from "../../core/backend/api";
import { convex } from "../../core/backend/convexClient";
import { createHostChannel, invokeCommand } from "../../core/host/nativeHost";
import { sessionStore } from "../../core/session/sessionStore";
import type { DownloadState } from "./downloadState";
import { createInstaller, type Installer } from "./installer";

export const downloadsStore = create<{ byGame: Record<string, DownloadState> }>()(() => ({ byGame: {} }));

const installers = new Map<string, Installer>();

export function installerFor(gameId: string): Installer {
  let installer = installers.get(gameId);
  if (!installer) {
    installer = createInstaller(gameId, {
      host: { invoke: invokeCommand, createChannel: createHostChannel },
      isSignedIn: () => sessionStore.getState().user !== null,
      recordInstalled: (args) => convex.mutation(api.libraryEntries.recordInstalled, args),
      onChange: (state) => downloadsStore.setState(({ byGame }) => ({ byGame: { ...byGame, [gameId]: state } })),
    });
    installers.set(gameId, installer);
  }
  return installer;
}

// Whether the page can reach the platform: the backend's realtime connection and the sign-in service.
import { create } from "zustand";

export type Reachability = "unknown" | "online" | "offline";

export interface ConnectionState {
  backend: Reachability;
  signIn: Reachability;
  setBackend: (backend: Reachability) => void;
  setSignIn: (signIn: Reachability) => void;
}

export const connectionStore = create<ConnectionState>()((set) => ({
  backend: "unknown",
  signIn: "unknown",
  setBackend: (backend) => set({ backend }),
  setSignIn: (signIn) => set({ signIn }),
}));

/** Either side of the platform is known to be out of reach. */
export const isOffline = (state: Pick<ConnectionState, "backend" | "signIn">) =>
  state.backend === "offline" || state.signIn === "offline";

/** The backend answers: queries, mutations and play-session replays can go through. */
export const isBackendOnline = (state: Pick<ConnectionState, "backend">) => state.backend === "online";

/** What is out of reach, in the user's words; empty when nothing is known to be. */
export function offlineReasons(
  state: Pick<ConnectionState, "backend" | "signIn">,
  endpoints: { backend: string; signIn: string },
): string[] {
  const reasons: string[] = [];
  if (state.backend === "offline") reasons.push(`The game platform (${endpoints.backend}) does not answer.`);
  if (state.signIn === "offline") reasons.push(`The sign-in service (${endpoints.signIn}) does not answer.`);
  return reasons;
}

import { create } from "zustand";
import type { SessionUser } from "./sessionUser";

export interface SessionState {
  user: SessionUser | null;
  sessionToken: string | null;
  isAuthenticated: boolean;
  isLoading: boolean;
  isInitialized: boolean;
  setUser: (user: SessionUser, token: string) => void;
  setLoading: (loading: boolean) => void;
  setInitialized: () => void;
  reset: () => void;
  updateWalletAddress: (address: string | null) => void;
  updateProfile: (changes: Partial<SessionUser>) => void;
}

/** The signed-in user of this page (not persisted). */
export const sessionStore = create<SessionState>()((set) => ({
  user: null,
  sessionToken: null,
  isAuthenticated: false,
  isLoading: false,
  isInitialized: false,
  setUser: (user, sessionToken) =>
    set({ user, sessionToken, isAuthenticated: true, isInitialized: true, isLoading: false }),
  setLoading: (isLoading) => set({ isLoading }),
  setInitialized: () => set({ isInitialized: true, isLoading: false }),
  reset: () => set({ user: null, sessionToken: null, isAuthenticated: false, isInitialized: true, isLoading: false }),
  updateWalletAddress: (address) =>
    set(({ user }) => {
      if (!user) return {};
      const { walletAddress: _previous, ...rest } = user;
      return { user: address === null ? rest : { ...rest, walletAddress: address } };
    }),
  updateProfile: (changes) => set(({ user }) => (user ? { user: { ...user, ...changes } } : {})),
}));

export const useSession = sessionStore;

/** A kept session is still being restored or loaded: neither signed in nor known to be signed out. */
export const isSessionSettling = (state: SessionState) => state.isLoading || !state.isInitialized;

import { createPersistedStore } from "./persistedStore";

interface InstallState {
  /** The folder games are installed into by default; null until the user picked one. */
  defaultInstallRoot: string | null;
  setDefaultInstallRoot: (path: string | null) => void;
}

export const installStore = createPersistedStore<InstallState, { defaultInstallRoot: string | null }>(
  "oru-install",
  (set) => ({ defaultInstallRoot: null, setDefaultInstallRoot: (defaultInstallRoot) => set({ defaultInstallRoot }) }),
  ({ defaultInstallRoot }) => ({ defaultInstallRoot }),
);

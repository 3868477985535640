// Stores that outlive the page: local storage, as `{"state": {...persisted fields}, "version": 0}`.
// A stored object of another version is reported on the console and the defaults stay; without storage
// the store keeps working in memory and warns on each change.
import { create, type StateCreator } from "zustand";
import { createJSONStorage, persist } from "zustand/middleware";

export const PERSISTED_VERSION = 0;

export function createPersistedStore<State extends object, Persisted extends Partial<State>>(
  key: string,
  initializer: StateCreator<State, [["zustand/persist", unknown]], []>,
  persisted: (state: State) => Persisted,
) {
  return create<State>()(
    persist(initializer, {
      name: key,
      version: PERSISTED_VERSION,
      storage: createJSONStorage(() => window.localStorage),
      partialize: persisted,
    }),
  );
}

import { create } from "zustand";
import type { ModalName } from "./modalNames";

export type ModalParams = Record<string, unknown>;

export interface ModalState {
  type: ModalName;
  params: ModalParams;
}

interface ModalStore {
  modalState: ModalState | null;
  onOpen: (type: ModalName, params?: ModalParams) => void;
  onClose: () => void;
}

/** One dialog at a time; opening another replaces it. */
export const modalStore = create<ModalStore>()((set) => ({
  modalState: null,
  onOpen: (type, params = {}) => set({ modalState: { type, params } }),
  onClose: () => set({ modalState: null }),
}));

let historyListenerInstalled = false;

/** Moving back or forward in the history closes the open dialog. */
export function installModalHistoryListener(): void {
  if (historyListenerInstalled || typeof window === "undefined") return;
  historyListenerInstalled = true;
  window.addEventListener("popstate", () => modalStore.getState().onClose());
}

import { modalStore } from "./modalStore";

export function useModal() {
  const modalState = modalStore((state) => state.modalState);
  const onOpen = modalStore((state) => state.onOpen);
  const onClose = modalStore((state) => state.onClose);
  return { modalState, onOpen, onClose };
}

/** The parameters of the open dialog when it is `name`. */
export function useModalParams<T extends Record<string, unknown>>(name: string): Partial<T> {
  return modalStore((state) => (state.modalState?.type === name ? (state.modalState.params as Partial<T>) : EMPTY));
}

const EMPTY = Object.freeze({});

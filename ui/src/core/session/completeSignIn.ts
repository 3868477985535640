import { modalStore } from "../modals/modalStore";
import { loadSession } from "./loadSession";
import { announceAuthChange } from "./sessionToken";

/** The application's answer to a completed sign-in: re-authenticate, close the Auth dialog, load the user. */
export async function completeSignIn(token: string): Promise<void> {
  announceAuthChange();
  if (modalStore.getState().modalState?.type === "Auth") modalStore.getState().onClose();
  await loadSession(token);
}

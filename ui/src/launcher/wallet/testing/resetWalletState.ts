import { modalStore } from "../../../core/modals/modalStore";
import { sessionStore } from "../../../core/session/sessionStore";
import { walletStore } from "../../../core/stores/walletStore";

/** The stores are shared by the whole page; each test starts from none connected, signed out, no dialog. */
export function resetWalletState(): void {
  walletStore.setState({ walletAddress: null, walletType: null, pendingSync: undefined });
  sessionStore.getState().reset();
  modalStore.getState().onClose();
}

import { useWalletContext } from "../../../core/providers/WalletProvider";
import { modalStore } from "../../../core/modals/modalStore";
import { useExtensionPresence } from "../useExtensionPresence";

/** In a browser: sign in first, install the extension when it is known to be absent, else connect. */
export function useConnectAction(): () => void {
  const { isSignedIn, requireSignIn } = useWalletContext();
  const present = useExtensionPresence();
  return () => {
    if (!isSignedIn) requireSignIn();
    else if (present === false) modalStore.getState().onOpen("ExtensionInstall");
    else modalStore.getState().onOpen("ConnectWallet");
  };
}

import { useEffect, useRef } from "react";
import { isNativeHost } from "../../../core/host/nativeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { walletStore } from "../../../core/stores/walletStore";
import { Modal } from "../../../core/ui/Modal";
import { EmbeddedConnect } from "./EmbeddedConnect";
import { ExtensionConnect } from "./ExtensionConnect";

/** "ConnectWallet": unlocks the embedded wallet inside the host, connects the extension in a browser. */
export function ConnectWalletDialog() {
  const close = modalStore((state) => state.onClose);
  const openedWith = useRef(walletStore.getState().walletAddress);
  const address = walletStore((state) => state.walletAddress);
  const inHost = isNativeHost();

  // Done as soon as another wallet is connected, whichever way it happened.
  useEffect(() => {
    if (address && address !== openedWith.current) close();
  }, [address, close]);

  return (
    <Modal
      open
      onClose={close}
      title="Connect Wallet"
      description={
        inHost ? (
          "Use your embedded wallet to access Web3 features."
        ) : (
          <>
            Connect your Talvo Wallet to access
            <br />
            Web3 features on this platform.
          </>
        )
      }
    >
      <div className="mt-5">{inHost ? <EmbeddedConnect onDone={close} /> : <ExtensionConnect />}</div>
      <p className="text-muted mt-5 text-center text-xs">Non-custodial · Your keys, your assets</p>
    </Modal>
  );
}

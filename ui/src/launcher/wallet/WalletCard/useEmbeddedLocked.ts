import { useEffect, useState } from "react";
import { isNativeHost } from "../../../core/host/nativeHost";
import { modalStore } from "../../../core/modals/modalStore";
import { ensureUnlocked } from "../embeddedWalletCommands";

/**
 * Inside the host, whether the embedded wallet is locked (null while unknown). Asked again whenever a
 * dialog opens or closes, since dialogs are where it gets unlocked, created or switched.
 */
export function useEmbeddedLocked(address: string | null): boolean | null {
  const modalState = modalStore((state) => state.modalState);
  const [locked, setLocked] = useState<boolean | null>(null);

  useEffect(() => {
    if (!isNativeHost() || !address) {
      setLocked(null);
      return;
    }
    let current = true;
    void ensureUnlocked().then((unlocked) => current && setLocked(!unlocked));
    return () => {
      current = false;
    };
  }, [address, modalState]);

  return locked;
}

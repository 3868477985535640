import { useEffect, useState } from "react";
import { useWalletContext } from "../../core/providers/WalletProvider";
import { hasExtensionRuntime, pingExtension } from "../../store/chain/extensionRuntime";

/** true: the wallet extension answered; false: it is absent; null: still asking. */
export function useExtensionPresence(): boolean | null {
  const { walletExtensionId } = useWalletContext();
  const [present, setPresent] = useState<boolean | null>(() => (hasExtensionRuntime() ? null : false));

  useEffect(() => {
    if (!hasExtensionRuntime()) {
      setPresent(false);
      return;
    }
    let current = true;
    void pingExtension(walletExtensionId).then((answered) => current && setPresent(answered));
    return () => {
      current = false;
    };
  }, [walletExtensionId]);

  return present;
}

import { useCallback, useState } from "react";
import { useWalletContext } from "../../core/providers/WalletProvider";
import { sendExtensionMessage as sendMessage } from "../../store/chain/extensionRuntime";
import { SIGN_IN_FIRST, useWalletConnection } from "./useWalletConnection";

const CONNECT_FAILED = "Failed to connect Talvo Wallet";

/** Connecting the Talvo Wallet browser extension, and messages to it. */
export function useExtensionWallet() {
  const { isSignedIn, requireSignIn, walletExtensionId } = useWalletContext();
  const { connectWallet } = useWalletConnection();
  const [isLoading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const sendExtensionMessage = useCallback(
    (payload: object, type: string) => sendMessage(walletExtensionId, payload, type),
    [walletExtensionId],
  );

  const connectTalvoWallet = useCallback(async () => {
    if (!isSignedIn) {
      requireSignIn();
      setError(SIGN_IN_FIRST);
      return;
    }
    setLoading(true);
    setError(null);
    try {
      const reply = await sendExtensionMessage({}, "WalletConnect");
      const address = reply?.success ? reply.data?.txhash : undefined;
      if (address) await connectWallet(address, "talvo");
      else setError(reply?.error || CONNECT_FAILED);
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : CONNECT_FAILED);
    } finally {
      setLoading(false);
    }
  }, [connectWallet, isSignedIn, requireSignIn, sendExtensionMessage]);

  return { isLoading, error, connectTalvoWallet, sendExtensionMessage };
}

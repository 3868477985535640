import { useCallback, useMemo, useState } from "react";
import { walletStore } from "../../core/stores/walletStore";
import { errorMessage } from "../../store/chain/errorMessage";
import { walletCommands } from "./embeddedWalletCommands";
import { useWalletConnection } from "./useWalletConnection";

/**
 * The embedded wallet's operations for a screen. Those that change the wallet share one busy flag and
 * one error text: the flag is set and the error cleared before the call, a failure keeps its message
 * and is rethrown, and the flag clears afterwards.
 */
export function useEmbeddedWallet() {
  const [isLoading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const walletAddress = walletStore((state) => state.walletAddress);
  const { connectWallet, disconnectWallet } = useWalletConnection();

  const busy = useCallback(async <T,>(work: () => Promise<T>): Promise<T> => {
    setLoading(true);
    setError(null);
    try {
      return await work();
    } catch (failure) {
      setError(errorMessage(failure, "Wallet operation failed"));
      throw failure;
    } finally {
      setLoading(false);
    }
  }, []);

  const operations = useMemo(() => {
    const connected = async (address: string) => {
      await connectWallet(address, "embedded");
      return address;
    };
    return {
      hasWallet: walletCommands.hasWallet,
      isUnlocked: walletCommands.isUnlocked,
      tryAutoUnlock: walletCommands.tryAutoUnlock,
      signHash: walletCommands.signHash,
      signMessage: walletCommands.signMessage,
      unlockWallet: (password: string) => busy(async () => connected(await walletCommands.unlock(password))),
      createWallet: (password: string) =>
        busy(async () => {
          const created = await walletCommands.create(password);
          await connectWallet(created.address, "embedded");
          return created;
        }),
      importPrivateKey: (keyHex: string, password: string) =>
        busy(async () => connected(await walletCommands.importPrivateKey(keyHex, password))),
      importMnemonic: (mnemonic: string, password: string, derivationPath: string | null = null) =>
        busy(async () => connected(await walletCommands.importMnemonic(mnemonic, password, derivationPath))),
      lockWallet: () => busy(walletCommands.lock),
      changePassword: (currentPassword: string, newPassword: string) =>
        busy(() => walletCommands.changePassword(currentPassword, newPassword)),
      removeWallet: () =>
        busy(async () => {
          await walletCommands.remove();
          await disconnectWallet();
        }),
    };
  }, [busy, connectWallet, disconnectWallet]);

  return { ...operations, isLoading, error, walletAddress };
}

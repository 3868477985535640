import { useCallback } from "react";
import { api } from "../../core/backend/api";
import { useWalletContext } from "../../core/providers/WalletProvider";
import { sessionStore } from "../../core/session/sessionStore";
import { walletStore, type WalletType } from "../../core/stores/walletStore";

export const SIGN_IN_FIRST = "Sign in before connecting a wallet";

/**
 * Links a wallet address to the signed-in account: the store takes it at once, the profile follows.
 * While the profile update runs, `pendingSync` holds it so the profile synchronisation does not undo it;
 * a failed update leaves the store as it is and the next synchronisation restores the profile's value.
 */
export function useWalletConnection() {
  const { client, requireSignIn } = useWalletContext();

  const saveToProfile = useCallback(
    async (walletAddress: string | null) => {
      const store = walletStore.getState();
      store.setPendingSync(walletAddress);
      try {
        await client.mutation(api.users.updateProfile, { walletAddress });
      } catch (error) {
        console.error("[wallet] could not save the wallet address to the profile", error);
      } finally {
        store.setPendingSync(undefined);
      }
    },
    [client],
  );

  const connectWallet = useCallback(
    async (address: string, type: WalletType) => {
      if (!sessionStore.getState().user) {
        requireSignIn();
        throw new Error(SIGN_IN_FIRST);
      }
      walletStore.getState().setWallet(address, type);
      await saveToProfile(address);
    },
    [requireSignIn, saveToProfile],
  );

  const disconnectWallet = useCallback(async () => {
    walletStore.getState().clearWallet();
    if (sessionStore.getState().user) await saveToProfile(null);
  }, [saveToProfile]);

  return { connectWallet, disconnectWallet };
}

import { useEffect, useState } from "react";
import { api, type MyProfile } from "../../core/backend/api";
import { useWalletContext } from "../../core/providers/WalletProvider";
import { sessionStore } from "../../core/session/sessionStore";
import { walletStore } from "../../core/stores/walletStore";
import { profileSyncCorrection } from "./profileWalletSync";
import { useWalletStoreLoaded } from "./useWalletStoreLoaded";

/** The profile's wallet address while a user is signed in: undefined until the profile has answered. */
function useProfileWalletAddress(signedIn: boolean): string | null | undefined {
  const { client } = useWalletContext();
  const [address, setAddress] = useState<string | null | undefined>(undefined);

  useEffect(() => {
    setAddress(undefined);
    if (!signedIn) return;
    const watch = client.watchQuery(api.users.getMe, {});
    const read = () => {
      let profile: MyProfile | null | undefined;
      try {
        profile = watch.localQueryResult();
      } catch {
        // Signed out at the backend for a moment (the access token is being exchanged): wait for the next answer.
        return;
      }
      if (profile) setAddress(profile.walletAddress ?? null);
    };
    read();
    return watch.onUpdate(read);
  }, [client, signedIn]);

  return address;
}

/**
 * Keeps the device's wallet in step with the user's profile, and tells the session about every change
 * of the connected address after the first one seen. Mounted once, inside `WalletProvider`.
 */
export function WalletProfileSync() {
  const { onWalletAddressChange } = useWalletContext();
  const storeLoaded = useWalletStoreLoaded();
  const signedIn = sessionStore((state) => state.user !== null);
  const profileAddress = useProfileWalletAddress(signedIn);
  const storeAddress = walletStore((state) => state.walletAddress);
  const pendingSync = walletStore((state) => state.pendingSync);

  useEffect(() => {
    const correction = profileSyncCorrection({ storeLoaded, signedIn, profileAddress, storeAddress, pendingSync });
    if (correction.kind === "take") walletStore.getState().setWallet(correction.address, null);
    if (correction.kind === "clear") walletStore.getState().clearWallet();
  }, [storeLoaded, signedIn, profileAddress, storeAddress, pendingSync]);

  useEffect(
    () =>
      walletStore.subscribe((state, previous) => {
        if (state.walletAddress !== previous.walletAddress) onWalletAddressChange(state.walletAddress);
      }),
    [onWalletAddressChange],
  );

  return null;
}

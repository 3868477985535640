import { useEffect, useState } from "react";
import { walletStore } from "../../core/stores/walletStore";

/** Whether the wallet store has finished loading from local storage. */
export function useWalletStoreLoaded(): boolean {
  const [loaded, setLoaded] = useState(() => walletStore.persist.hasHydrated());
  useEffect(() => {
    const stop = walletStore.persist.onFinishHydration(() => setLoaded(true));
    setLoaded(walletStore.persist.hasHydrated());
    return stop;
  }, []);
  return loaded;
}

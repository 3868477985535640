import { sessionStore } from "../session/sessionStore";
import { walletStore } from "../stores/walletStore";

/** The wallet address to show: the connected wallet of this device, else the one on the user's profile. */
export function useDisplayedWallet(): string | null {
  const connected = walletStore((state) => state.walletAddress);
  const profileWallet = sessionStore((state) => state.user?.walletAddress);
  return connected ?? profileWallet ?? null;
}

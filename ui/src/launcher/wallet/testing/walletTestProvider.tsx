// The wallet context for unit tests, over a stand-in backend client: `users.updateProfile` changes the
// profile that `users.getMe` watchers see, as the real backend does.
import type { ConvexReactClient } from "convex/react";
import type { ReactNode } from "react";
import { vi } from "vitest";
import { WalletProvider } from "../../../core/providers/WalletProvider";

interface Profile {
  walletAddress: string | null;
}

export function fakeBackend(initial: Profile | null = { walletAddress: null }) {
  let profile = initial;
  const watchers = new Set<() => void>();
  const notify = () => watchers.forEach((watcher) => watcher());
  const profileUpdates: { walletAddress?: string | null }[] = [];
  let failNextUpdate: Error | null = null;

  const client = {
    mutation: vi.fn(async (_reference: unknown, args: { walletAddress?: string | null }) => {
      profileUpdates.push(args);
      if (failNextUpdate) {
        const failure = failNextUpdate;
        failNextUpdate = null;
        throw failure;
      }
      if (args.walletAddress !== undefined) profile = { ...profile, walletAddress: args.walletAddress };
      notify();
      return { success: true };
    }),
    watchQuery: () => ({
      localQueryResult: () => profile,
      onUpdate: (callback: () => void) => {
        watchers.add(callback);
        return () => watchers.delete(callback);
      },
    }),
  };

  return {
    client: client as unknown as ConvexReactClient,
    profileUpdates,
    /** Another device changed the profile. */
    setProfile(next: Profile | null) {
      profile = next;
      notify();
    },
    failNextUpdate(error: Error) {
      failNextUpdate = error;
    },
  };
}

export function walletTestProvider(
  backend: ReturnType<typeof fakeBackend>,
  overrides: { isSignedIn?: boolean; requireSignIn?: () => void; onWalletAddressChange?: (address: string | null) => void } = {},
) {
  const value = {
    isSignedIn: overrides.isSignedIn ?? true,
    client: backend.client,
    walletExtensionId: "test-extension-id",
    requireSignIn: overrides.requireSignIn ?? vi.fn(),
    onWalletAddressChange: overrides.onWalletAddressChange ?? vi.fn(),
  };
  const wrapper = ({ children }: { children: ReactNode }) => <WalletProvider {...value}>{children}</WalletProvider>;
  return { wrapper, ...value };
}

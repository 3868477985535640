// When the device's wallet disagrees with the one on the user's profile, the profile wins: it is what
// the platform knows, and another device may have changed it.

export interface ProfileSyncInputs {
  storeLoaded: boolean;
  signedIn: boolean;
  /** The profile's `walletAddress`; undefined while the profile has not arrived. */
  profileAddress: string | null | undefined;
  storeAddress: string | null;
  /** Set while this page saves a wallet change to the profile. */
  pendingSync: string | null | undefined;
}

export type ProfileSyncCorrection = { kind: "none" } | { kind: "take"; address: string } | { kind: "clear" };

const sameAddress = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();

export function profileSyncCorrection(inputs: ProfileSyncInputs): ProfileSyncCorrection {
  const { storeLoaded, signedIn, profileAddress, storeAddress, pendingSync } = inputs;
  if (!storeLoaded || !signedIn || profileAddress === undefined || pendingSync !== undefined) return { kind: "none" };
  if (profileAddress === null) return storeAddress === null ? { kind: "none" } : { kind: "clear" };
  if (storeAddress !== null && sameAddress(profileAddress, storeAddress)) return { kind: "none" };
  return { kind: "take", address: profileAddress };
}

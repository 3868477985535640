// @vitest-environment node
import { describe, expect, it } from "vitest";
import { profileSyncCorrection, type ProfileSyncInputs } from "./profileWalletSync";

const A = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
const B = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";
const ready: ProfileSyncInputs = { storeLoaded: true, signedIn: true, profileAddress: A, storeAddress: A, pendingSync: undefined };

describe("profile synchronisation", () => {
  it.each<[string, Partial<ProfileSyncInputs>, ReturnType<typeof profileSyncCorrection>]>([
    ["in step", {}, { kind: "none" }],
    ["the profile names another address", { storeAddress: B }, { kind: "take", address: A }],
    ["the device has none, the profile has one", { storeAddress: null }, { kind: "take", address: A }],
    ["the profile has none, the device has one", { profileAddress: null }, { kind: "clear" }],
    ["neither has one", { profileAddress: null, storeAddress: null }, { kind: "none" }],
    ["the same address in other letter case", { storeAddress: A.toLowerCase() }, { kind: "none" }],
    ["the store has not loaded yet", { storeLoaded: false, storeAddress: B }, { kind: "none" }],
    ["nobody is signed in", { signedIn: false, storeAddress: B }, { kind: "none" }],
    ["the profile has not answered", { profileAddress: undefined, storeAddress: B }, { kind: "none" }],
    ["a save of an address is in flight", { pendingSync: B, storeAddress: B }, { kind: "none" }],
    ["a removal is in flight", { pendingSync: null, storeAddress: null }, { kind: "none" }],
  ])("%s", (_, change, expected) => {
    expect(profileSyncCorrection({ ...ready, ...change })).toEqual(expected);
  });
});

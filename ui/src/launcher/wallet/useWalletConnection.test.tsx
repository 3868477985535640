import { act, render, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { sessionStore } from "../../core/session/sessionStore";
import { walletStore } from "../../core/stores/walletStore";
import { PLAYER, signIn } from "../testing/signedInUser";
import { fakeBackend, walletTestProvider } from "./testing/walletTestProvider";
import { resetWalletState } from "./testing/resetWalletState";
import { useWalletConnection } from "./useWalletConnection";

const A = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";
const B = "0x3C44CdDdB6a900fa2b585dd299e03d12FA4293BC";

beforeEach(resetWalletState);

describe("connecting a wallet", () => {
  it("asks for sign-in and refuses when nobody is signed in", async () => {
    const backend = fakeBackend();
    const { wrapper, requireSignIn } = walletTestProvider(backend, { isSignedIn: false });
    const { result } = renderHook(() => useWalletConnection(), { wrapper });

    await expect(result.current.connectWallet(A, "embedded")).rejects.toThrow("Sign in before connecting a wallet");

    expect(requireSignIn).toHaveBeenCalledOnce();
    expect(walletStore.getState().walletAddress).toBeNull();
    expect(backend.profileUpdates).toEqual([]);
  });

  it("stores the address, holds it as pending while the profile saves it, then lets go", async () => {
    signIn();
    const backend = fakeBackend();
    const seenPending: (string | null | undefined)[] = [];
    vi.mocked(backend.client.mutation).mockImplementationOnce(async () => {
      seenPending.push(walletStore.getState().pendingSync);
      backend.setProfile({ walletAddress: A });
      return { success: true };
    });
    const { wrapper } = walletTestProvider(backend);
    const { result } = renderHook(() => useWalletConnection(), { wrapper });

    await act(() => result.current.connectWallet(A, "embedded"));

    expect(seenPending).toEqual([A]);
    expect(walletStore.getState()).toMatchObject({ walletAddress: A, walletType: "embedded", pendingSync: undefined });
  });

  it("disconnecting clears the device and removes the profile's address", async () => {
    signIn({ ...PLAYER, walletAddress: A });
    walletStore.getState().setWallet(A, "embedded");
    const backend = fakeBackend({ walletAddress: A });
    const { wrapper } = walletTestProvider(backend);
    const { result } = renderHook(() => useWalletConnection(), { wrapper });

    await act(() => result.current.disconnectWallet());

    expect(walletStore.getState()).toMatchObject({ walletAddress: null, walletType: null, pendingSync: undefined });
    expect(backend.profileUpdates).toEqual([{ walletAddress: null }]);
  });
});

describe("profile synchronisation", () => {
  it("takes the profile's address, with no type, after it was changed elsewhere", async () => {
    signIn();
    walletStore.getState().setWallet(A, "embedded");
    const backend = fakeBackend({ walletAddress: B });
    const { wrapper } = walletTestProvider(backend);
    render(<div />, { wrapper });

    await waitFor(() => expect(walletStore.getState()).toMatchObject({ walletAddress: B, walletType: null }));
  });

  it("restores the profile's value after a failed profile update", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    signIn();
    const backend = fakeBackend({ walletAddress: B });
    backend.failNextUpdate(new Error("Sign in to continue."));
    const { wrapper } = walletTestProvider(backend);
    const { result } = renderHook(() => useWalletConnection(), { wrapper });
    await waitFor(() => expect(walletStore.getState().walletAddress).toBe(B));

    await act(() => result.current.connectWallet(A, "embedded"));

    await waitFor(() => expect(walletStore.getState().walletAddress).toBe(B));
  });

  it("reports each later change of the connected address to the session, not the first one seen", async () => {
    signIn();
    walletStore.getState().setWallet(A, "embedded");
    const backend = fakeBackend({ walletAddress: A });
    const onWalletAddressChange = vi.fn((address: string | null) => sessionStore.getState().updateWalletAddress(address));
    const { wrapper } = walletTestProvider(backend, { onWalletAddressChange });
    const { result } = renderHook(() => useWalletConnection(), { wrapper });
    expect(onWalletAddressChange).not.toHaveBeenCalled();

    await act(() => result.current.connectWallet(B, "talvo"));
    await act(() => result.current.disconnectWallet());

    expect(onWalletAddressChange.mock.calls).toEqual([[B], [null]]);
    expect(sessionStore.getState().user?.walletAddress).toBeUndefined();
  });

  it("leaves the device alone while nobody is signed in", async () => {
    walletStore.getState().setWallet(A, "talvo");
    const backend = fakeBackend({ walletAddress: B });
    const { wrapper } = walletTestProvider(backend, { isSignedIn: false });
    render(<div />, { wrapper });
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(walletStore.getState()).toMatchObject({ walletAddress: A, walletType: "talvo" });
  });
});

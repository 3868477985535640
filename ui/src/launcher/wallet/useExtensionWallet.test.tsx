import { act, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { walletStore } from "../../core/stores/walletStore";
import { signIn } from "../testing/signedInUser";
import { resetWalletState } from "./testing/resetWalletState";
import { fakeBackend, walletTestProvider } from "./testing/walletTestProvider";
import { useExtensionPresence } from "./useExtensionPresence";
import { useExtensionWallet } from "./useExtensionWallet";

type Reply = { reply?: unknown; runtimeError?: string; throws?: unknown };

/** An extension runtime whose answer to each message type the test decides. */
function installRuntime(answers: Record<string, Reply>) {
  const runtime = {
    lastError: null as { message: string } | null,
    sendMessage(id: string, message: { type: string }, callback: (response: unknown) => void) {
      const answer = answers[message.type] ?? {};
      if (answer.throws !== undefined) throw answer.throws;
      runtime.lastError = answer.runtimeError ? { message: answer.runtimeError } : null;
      callback(answer.reply);
      runtime.lastError = null;
      expect(id).toBe("test-extension-id");
    },
  };
  window.chrome = { runtime };
}

beforeEach(() => {
  resetWalletState();
  signIn();
});
afterEach(() => {
  delete window.chrome;
});

describe("extension presence", () => {
  it("is false at once without the extension runtime", () => {
    const { wrapper } = walletTestProvider(fakeBackend());
    const { result } = renderHook(() => useExtensionPresence(), { wrapper });
    expect(result.current).toBe(false);
  });

  it.each<[string, Reply, boolean]>([
    ["the extension answers", { reply: { success: true } }, true],
    ["the runtime reports an error", { runtimeError: "Could not establish connection." }, false],
    ["sending throws", { throws: new Error("Invalid extension id") }, false],
  ])("%s → %s", async (_, ping, expected) => {
    installRuntime({ PING: ping });
    const { wrapper } = walletTestProvider(fakeBackend());
    const { result } = renderHook(() => useExtensionPresence(), { wrapper });
    await waitFor(() => expect(result.current).toBe(expected));
  });
});

describe("connecting the extension", () => {
  it.each<[string, Reply, string]>([
    ["a refusal with its own text", { reply: { success: false, error: "User closed the popup" } }, "User closed the popup"],
    ["success without an address", { reply: { success: true, data: {} } }, "Failed to connect Talvo Wallet"],
    ["a runtime error", { runtimeError: "The message port closed before a response was received." }, "The message port closed before a response was received."],
    ["a thrown non-error", { throws: "boom" }, "Failed to connect Talvo Wallet"],
  ])("%s", async (_, connect, expected) => {
    installRuntime({ WalletConnect: connect });
    const { wrapper } = walletTestProvider(fakeBackend());
    const { result } = renderHook(() => useExtensionWallet(), { wrapper });
    await act(() => result.current.connectTalvoWallet());
    expect(result.current.error).toBe(expected);
    expect(walletStore.getState().walletAddress).toBeNull();
  });

  it("fails with a clear text without the runtime", async () => {
    const { wrapper } = walletTestProvider(fakeBackend());
    const { result } = renderHook(() => useExtensionWallet(), { wrapper });
    await act(() => result.current.connectTalvoWallet());
    expect(result.current.error).toBe("Chrome runtime not available");
  });

  it("asks for sign-in first", async () => {
    const { wrapper, requireSignIn } = walletTestProvider(fakeBackend(), { isSignedIn: false });
    const { result } = renderHook(() => useExtensionWallet(), { wrapper });
    await act(() => result.current.connectTalvoWallet());
    expect(requireSignIn).toHaveBeenCalledOnce();
    expect(result.current.error).toBe("Sign in before connecting a wallet");
  });
});

// Messages to the Talvo Wallet browser extension through the browser's extension runtime. The runtime
// exists only in Chromium-based browsers where an extension lets this site talk to it.
import type { SendResult } from "./walletRequests";

interface ExtensionRuntime {
  sendMessage(extensionId: string, message: unknown, callback: (response: unknown) => void): void;
  lastError?: { message?: string } | null;
}

declare global {
  interface Window {
    chrome?: { runtime?: Partial<ExtensionRuntime> };
  }
}

function extensionRuntime(): ExtensionRuntime | null {
  const runtime = typeof window === "undefined" ? undefined : window.chrome?.runtime;
  return runtime && typeof runtime.sendMessage === "function" ? (runtime as ExtensionRuntime) : null;
}

export function hasExtensionRuntime(): boolean {
  return extensionRuntime() !== null;
}

/** Sends one message and resolves with the extension's reply; rejects on a runtime error. */
export function sendRuntimeMessage<Reply = SendResult>(extensionId: string, message: object): Promise<Reply> {
  const runtime = extensionRuntime();
  if (!runtime) return Promise.reject(new Error("Chrome runtime not available"));
  return new Promise<Reply>((resolve, reject) => {
    runtime.sendMessage(extensionId, message, (reply) => {
      const failure = runtime.lastError;
      if (failure) reject(new Error(failure.message ?? "Chrome runtime error"));
      else resolve(reply as Reply);
    });
  });
}

/** The payload's fields plus `type`, sent to the extension; its reply is a send result. */
export function sendExtensionMessage(extensionId: string, payload: object, type: string): Promise<SendResult> {
  return sendRuntimeMessage<SendResult>(extensionId, { ...payload, type });
}

/** Whether the extension answers a "PING": false at once without a runtime, false on any error. */
export async function pingExtension(extensionId: string): Promise<boolean> {
  if (!hasExtensionRuntime()) return false;
  try {
    await sendRuntimeMessage(extensionId, { type: "PING" });
    return true;
  } catch {
    return false;
  }
}

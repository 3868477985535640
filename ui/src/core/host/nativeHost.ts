// The page's side of the host's command bridge. The host injects `window.__TALVO_HOST__` before any
// page script runs; in a plain browser it is absent and every host-only feature is skipped.

export interface HostChannel<T = unknown> {
  id: number;
  onmessage: (message: T) => void;
  /** Stops delivery; messages the host still sends are dropped. */
  close?: () => void;
}

export interface HostEvent<T = unknown> {
  event: string;
  payload: T;
}

export interface TalvoHost {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  Channel: new <T = unknown>(onMessage?: (message: T) => void) => HostChannel<T>;
  listen<T = unknown>(event: string, handler: (event: HostEvent<T>) => void): Promise<() => void>;
}

declare global {
  interface Window {
    __TALVO_HOST__?: TalvoHost;
  }
}

function hostBridge(): TalvoHost | undefined {
  return typeof window === "undefined" ? undefined : window.__TALVO_HOST__;
}

function requireHost(): TalvoHost {
  const host = hostBridge();
  if (!host) throw new Error("This needs the Talvo desktop app");
  return host;
}

/** True when the page runs inside the desktop host. */
export function isNativeHost(): boolean {
  return hostBridge() !== undefined;
}

/** Calls a native command or shell service; rejects with the command's error text. */
export async function invokeCommand<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  return (await requireHost().invoke(command, args)) as T;
}

/** Subscribes to an event the host broadcasts; resolves with the function that unsubscribes. */
export async function listenHostEvent<T = unknown>(
  event: string,
  callback: (event: HostEvent<T>) => void,
): Promise<() => void> {
  return await requireHost().listen<T>(event, callback);
}

/** A channel to pass inside a command's arguments; the host sends its messages in order. */
export function createHostChannel<T>(onMessage: (message: T) => void): HostChannel<T> {
  const host = requireHost();
  return new host.Channel<T>(onMessage);
}

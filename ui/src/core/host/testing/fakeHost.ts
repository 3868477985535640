// A stand-in for the desktop host's injected bridge, for unit tests: commands answer through handlers,
// every call is recorded, and events can be emitted to listeners.
import type { HostChannel, HostEvent, TalvoHost } from "../nativeHost";

type Handler = (args: Record<string, unknown>) => unknown;

export interface FakeHost {
  calls: { command: string; args: Record<string, unknown> }[];
  callsTo: (command: string) => Record<string, unknown>[];
  emit: <T>(event: string, payload: T) => void;
  listenerCount: (event: string) => number;
}

export function installFakeHost(handlers: Record<string, Handler>): FakeHost {
  const calls: FakeHost["calls"] = [];
  const listeners = new Map<string, Set<(event: HostEvent) => void>>();
  let nextChannel = 1;

  class Channel<T> implements HostChannel<T> {
    id = nextChannel++;
    constructor(public onmessage: (message: T) => void = () => undefined) {}
  }

  const host: TalvoHost = {
    async invoke(command, args = {}) {
      calls.push({ command, args });
      const handler = handlers[command];
      if (!handler) throw `Command ${command} not found`;
      return await handler(args);
    },
    Channel: Channel as TalvoHost["Channel"],
    async listen(event, handler) {
      const set = listeners.get(event) ?? new Set();
      set.add(handler as (event: HostEvent) => void);
      listeners.set(event, set);
      return () => set.delete(handler as (event: HostEvent) => void);
    },
  };
  window.__TALVO_HOST__ = host;

  return {
    calls,
    callsTo: (command) => calls.filter((call) => call.command === command).map((call) => call.args),
    emit: (event, payload) => listeners.get(event)?.forEach((listener) => listener({ event, payload })),
    listenerCount: (event) => listeners.get(event)?.size ?? 0,
  };
}

// A stand-in for the desktop host's bridge in unit tests: each command answers through a handler the
// test gives, and every call is remembered.
import type { HostChannel, TalvoHost } from "../../core/host/nativeHost";

type Handler = (args: Record<string, unknown>) => unknown;

export function installFakeHost(handlers: Record<string, Handler>) {
  const calls: { command: string; args: Record<string, unknown> }[] = [];
  let nextChannel = 1;
  const host: TalvoHost = {
    invoke: async (command, args = {}) => {
      calls.push({ command, args });
      const handler = handlers[command];
      if (!handler) throw `Command ${command} not found`;
      return await handler(args);
    },
    Channel: class<T> implements HostChannel<T> {
      id = nextChannel++;
      constructor(public onmessage: (message: T) => void = () => {}) {}
    } as TalvoHost["Channel"],
    listen: async () => () => {},
  };
  window.__TALVO_HOST__ = host;
  return {
    calls,
    callsOf: (command: string) => calls.filter((call) => call.command === command).map((call) => call.args),
    remove: () => {
      delete window.__TALVO_HOST__;
    },
  };
}

/** A promise the test settles by hand. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

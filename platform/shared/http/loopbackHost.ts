import type { IncomingMessage } from "node:http";

const LOOPBACK_NAMES = /^(localhost|127(\.\d{1,3}){3}|\[::1\])$/i;

/**
 * A web page on another site can reach a loopback service by pointing a name of its own at
 * 127.0.0.1 (DNS rebinding); its requests then carry that name in `Host`. Only requests addressed
 * to a loopback name with this service's port are its own.
 */
export function isLoopbackHost(host: string | undefined, port: number): boolean {
  if (!host) return false;
  const match = /^(.*):(\d+)$/.exec(host.trim());
  if (!match) return false;
  const [, name, portText] = match;
  return Number(portText) === port && LOOPBACK_NAMES.test(name);
}

/** The port a request arrived on (the server's own, not what the client claims). */
export function localPort(req: IncomingMessage): number {
  return req.socket.localPort ?? 0;
}

export const MISDIRECTED_MESSAGE = "This service answers only requests addressed to a loopback name with its port";

/** True when the request is addressed to this loopback service; answer 421 otherwise. */
export function isAddressedHere(req: IncomingMessage): boolean {
  return isLoopbackHost(req.headers.host, localPort(req));
}

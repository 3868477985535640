import http from "node:http";
import type { AddressInfo } from "node:net";
import { applyCors } from "./cors.ts";
import { isAddressedHere, MISDIRECTED_MESSAGE } from "./loopbackHost.ts";
import { sendJson } from "./respond.ts";

/** A route answers true when the request was its own. */
export type Route = (req: http.IncomingMessage, res: http.ServerResponse, url: URL) => Promise<boolean>;

export interface RunningServer {
  url: string;
  close(): Promise<void>;
}

/**
 * Starts an HTTP server on loopback that tries each route in turn, after the host check (421 for a
 * request addressed to another name or port) and CORS for trusted page origins.
 */
export async function startHttpServer(options: {
  host: string;
  port: number;
  trustedOrigins: string[];
  routes: Route[];
  log: (line: string) => void;
  name: string;
  /**
   * Node cuts a request that takes longer than this (5 minutes by default); 0 lets a long upload
   * run, with `idleTimeoutMs` closing a connection that stops moving instead.
   */
  requestTimeoutMs?: number;
  idleTimeoutMs?: number;
}): Promise<RunningServer> {
  const server = http.createServer(async (req, res) => {
    try {
      if (!isAddressedHere(req)) return sendJson(res, 421, { error: MISDIRECTED_MESSAGE });
      if (applyCors(req, res, options.trustedOrigins)) return;
      const url = new URL(req.url ?? "/", "http://localhost");
      for (const route of options.routes) {
        if (await route(req, res, url)) return;
      }
      sendJson(res, 404, { error: "Not found" });
    } catch (error) {
      options.log(`[${options.name}] ${req.method} ${req.url?.split("?")[0]} failed: ${(error as Error).stack ?? error}`);
      if (!res.headersSent) sendJson(res, 500, { error: "Internal error" });
      else res.destroy();
    }
  });
  if (options.requestTimeoutMs !== undefined) server.requestTimeout = options.requestTimeoutMs;
  if (options.idleTimeoutMs !== undefined) server.timeout = options.idleTimeoutMs;
  await new Promise<void>((resolve, reject) => {
    server.once("error", (error) =>
      reject(new Error(`The ${options.name} server could not listen on ${options.host}:${options.port}: ${error.message}`)),
    );
    server.listen(options.port, options.host, () => resolve());
  });
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://${options.host}:${port}`,
    close: () =>
      new Promise<void>((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      }),
  };
}

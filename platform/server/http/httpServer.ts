// The backend's origin: the sync WebSocket at /api/<client version>/sync,
// the HTTP function API, and the small info routes a local Convex backend
// answers. The UI calls it from its own origins, hence CORS for those only.
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { Duplex } from "node:stream";
import { WebSocketServer } from "ws";
import { originMatches } from "../../shared/http/cors.ts";
import { isAddressedHere, MISDIRECTED_MESSAGE } from "../../shared/http/loopbackHost.ts";
import { SyncSession, type SessionServices } from "../sync/syncSession.ts";
import { handleFunctionCall, isFunctionRoute, RawJson, type FunctionApiServices, type HttpReply } from "./functionApi.ts";

const MAX_BODY_BYTES = 8 * 1024 * 1024;
const SYNC_PATH = /^\/api\/[^/]+\/sync$/;
const PING_INTERVAL_MS = 15_000;

export interface BackendHttpServer {
  url: string;
  close(): Promise<void>;
}

export interface ServerOptions {
  host: string;
  port: number;
  /** Page origins (exact, or with "*" for a port or label) that may call from a browser. */
  allowedOrigins: string[];
}

/** Pages of other origins get no CORS headers, so the browser keeps the answer from them. */
function corsHeaders(request: IncomingMessage, allowedOrigins: string[]): Record<string, string> {
  const origin = request.headers.origin;
  if (!origin || !allowedOrigins.some((pattern) => originMatches(origin, pattern))) return { Vary: "Origin" };
  return {
    "Access-Control-Allow-Origin": origin,
    "Access-Control-Allow-Methods": "GET, POST, OPTIONS",
    "Access-Control-Allow-Headers": "Content-Type, Authorization, Convex-Client",
    "Access-Control-Max-Age": "86400",
    Vary: "Origin",
  };
}

/**
 * A WebSocket is not covered by CORS: a page of any origin may open one and read what comes back.
 * Clients without a page (no Origin) and the UI's own origins may connect.
 */
function mayConnect(request: IncomingMessage, allowedOrigins: string[]): boolean {
  const origin = request.headers.origin;
  return origin === undefined || allowedOrigins.some((pattern) => originMatches(origin, pattern));
}

function refuseUpgrade(socket: Duplex, status: number, reason: string, message: string) {
  socket.end(
    `HTTP/1.1 ${status} ${reason}\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: ${Buffer.byteLength(message)}\r\nConnection: close\r\n\r\n${message}`,
  );
}

function reply(request: IncomingMessage, response: ServerResponse, { status, body }: HttpReply, allowedOrigins: string[]) {
  const text = typeof body === "string" ? body : body instanceof RawJson ? body.text : JSON.stringify(body);
  response.writeHead(status, {
    ...corsHeaders(request, allowedOrigins),
    "Content-Type": typeof body === "string" ? "text/plain; charset=utf-8" : "application/json",
  });
  response.end(text);
}

function readBody(request: IncomingMessage): Promise<string | null> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    request.on("data", (chunk: Buffer) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        resolve(null);
        request.destroy();
        return;
      }
      chunks.push(chunk);
    });
    request.on("end", () => resolve(Buffer.concat(chunks).toString("utf8")));
    request.on("error", reject);
  });
}

async function route(
  request: IncomingMessage,
  services: FunctionApiServices,
): Promise<HttpReply> {
  const { pathname } = new URL(request.url ?? "/", "http://localhost");
  if (request.method === "GET" && pathname === "/version") return { status: 200, body: "talvo-local-backend" };
  if (request.method === "GET" && pathname === "/instance_name") return { status: 200, body: "local" };
  if (!isFunctionRoute(pathname)) return { status: 404, body: { code: "NotFound", message: "No such route." } };
  if (request.method !== "POST") return { status: 405, body: { code: "MethodNotAllowed", message: "Use POST." } };
  const text = await readBody(request);
  if (text === null) return { status: 413, body: { code: "TooLarge", message: "The request body is too large." } };
  let body: unknown = {};
  if (text.length > 0) {
    try {
      body = JSON.parse(text);
    } catch {
      return { status: 400, body: { code: "BadJsonBody", message: "The request body is not valid JSON." } };
    }
  }
  return handleFunctionCall(pathname, body, request.headers.authorization, services);
}

export function startHttpServer(options: ServerOptions, services: FunctionApiServices & SessionServices): Promise<BackendHttpServer> {
  const { allowedOrigins } = options;
  const sessions = new Set<SyncSession>();
  const sockets = new WebSocketServer({ noServer: true, maxPayload: MAX_BODY_BYTES });
  const server = createServer((request, response) => {
    if (!isAddressedHere(request)) {
      reply(request, response, { status: 421, body: { code: "MisdirectedRequest", message: MISDIRECTED_MESSAGE } }, []);
      return;
    }
    if (request.method === "OPTIONS") {
      response.writeHead(204, corsHeaders(request, allowedOrigins));
      response.end();
      return;
    }
    route(request, services).then(
      (result) => reply(request, response, result, allowedOrigins),
      (error: Error) => {
        services.log(`HTTP ${request.url} failed: ${error.message}`);
        reply(request, response, { status: 500, body: { code: "InternalServerError", message: "Internal error." } }, allowedOrigins);
      },
    );
  });
  server.on("upgrade", (request, socket, head) => {
    const { pathname } = new URL(request.url ?? "/", "http://localhost");
    if (!isAddressedHere(request)) return refuseUpgrade(socket, 421, "Misdirected Request", MISDIRECTED_MESSAGE);
    if (!mayConnect(request, allowedOrigins)) return refuseUpgrade(socket, 403, "Forbidden", "This origin may not connect");
    if (!SYNC_PATH.test(pathname)) {
      socket.destroy();
      return;
    }
    sockets.handleUpgrade(request, socket, head, (ws) => {
      const session = new SyncSession(ws, services);
      sessions.add(session);
      ws.on("close", () => sessions.delete(session));
    });
  });
  const pinger = setInterval(() => {
    for (const session of sessions) session.ping();
  }, PING_INTERVAL_MS);
  pinger.unref();

  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port, options.host, () => {
      server.off("error", reject);
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : options.port;
      resolve({
        url: `http://${options.host}:${port}`,
        close: async () => {
          clearInterval(pinger);
          for (const client of sockets.clients) client.terminate();
          await Promise.all([...sessions].map((session) => session.close()));
          sockets.close();
          const closed = new Promise<void>((done) => server.close(() => done()));
          server.closeAllConnections();
          await closed;
        },
      });
    });
  });
}

// The HTTP API of `ConvexHttpClient`: POST /api/query, /api/mutation,
// /api/action and /api/function with `{ path, format, args }`.
import type { JSONValue } from "convex/values";
import { AuthFailure, type TokenVerifier } from "../auth/tokenVerifier.ts";
import { encodeTimestamp, type CommitClock } from "../runtime/clock.ts";
import type { UserIdentity } from "../runtime/executionContext.ts";
import type { FunctionKind, FunctionRegistry } from "../runtime/functionRegistry.ts";
import type { FunctionRunner } from "../runtime/functionRunner.ts";

// Convex's status for "the function ran and failed".
const STATUS_FUNCTION_FAILED = 560;

export interface HttpReply {
  status: number;
  /** Sent as JSON; a `RawJson` is sent as it stands, a string as plain text. */
  body: unknown;
}

/** JSON text that is already serialized. */
export class RawJson {
  constructor(readonly text: string) {}
}

export interface FunctionApiServices {
  runner: FunctionRunner;
  registry: FunctionRegistry;
  clock: CommitClock;
  verifier: TokenVerifier | null;
}

const KIND_OF_ROUTE: Record<string, FunctionKind | "any"> = {
  "/api/query": "query",
  "/api/query_at_ts": "query",
  "/api/mutation": "mutation",
  "/api/action": "action",
  "/api/function": "any",
};

function errorReply(status: number, code: string, message: string): HttpReply {
  return { status, body: { code, message } };
}

export function isFunctionRoute(pathname: string): boolean {
  return pathname in KIND_OF_ROUTE || pathname === "/api/query_ts";
}

async function identityOf(
  authorization: string | undefined,
  verifier: TokenVerifier | null,
): Promise<UserIdentity | null | HttpReply> {
  if (!authorization) return null;
  const [scheme, token] = authorization.split(" ", 2);
  if (scheme !== "Bearer" || !token) {
    return errorReply(401, "Unauthenticated", "Only Bearer access tokens are accepted.");
  }
  if (!verifier) return errorReply(401, "Unauthenticated", "This backend has no authentication configured.");
  try {
    return (await verifier.verify(token)).identity;
  } catch (error) {
    const message = error instanceof AuthFailure ? error.message : "Could not verify the access token.";
    return errorReply(401, "Unauthenticated", message);
  }
}

export async function handleFunctionCall(
  pathname: string,
  body: unknown,
  authorization: string | undefined,
  services: FunctionApiServices,
): Promise<HttpReply> {
  if (pathname === "/api/query_ts") {
    return { status: 200, body: { ts: encodeTimestamp(services.clock.now) } };
  }
  const request = body as { path?: unknown; args?: unknown; format?: unknown };
  if (typeof request !== "object" || request === null || typeof request.path !== "string") {
    return errorReply(400, "BadJsonBody", "The body must be a JSON object with a function `path`.");
  }
  if (request.format !== undefined && request.format !== "convex_encoded_json" && request.format !== "json") {
    return errorReply(400, "BadFormat", `Unsupported format "${String(request.format)}".`);
  }
  const identity = await identityOf(authorization, services.verifier);
  if (identity !== null && "status" in identity) return identity as HttpReply;

  // The client sends `[args]` to the typed routes and a bare object to /api/function.
  const args = (Array.isArray(request.args) ? request.args[0] : request.args) ?? {};
  let kind = KIND_OF_ROUTE[pathname];
  if (kind === "any") kind = services.registry.lookup(request.path)?.kind ?? "query";
  const call = { path: request.path, args: args as JSONValue, identity: identity as UserIdentity | null, fromClient: true };
  const { runner } = services;
  const outcome =
    kind === "query"
      ? await runner.runQuery(call)
      : kind === "mutation"
        ? await runner.runMutation(call)
        : await runner.runAction(call);
  if (outcome.ok) {
    return { status: 200, body: new RawJson(`{"status":"success","value":${outcome.value},"logLines":[]}`) };
  }
  const { failure } = outcome;
  return {
    status: STATUS_FUNCTION_FAILED,
    body: {
      status: "error",
      errorMessage: failure.clientMessage,
      ...(failure.data !== undefined ? { errorData: failure.data } : {}),
      logLines: [],
    },
  };
}

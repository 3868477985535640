import type { IncomingMessage, ServerResponse } from "node:http";

/** Matches Better Auth's origin patterns as used here: exact origins, or "*" standing for a port or label. */
export function originMatches(origin: string, pattern: string): boolean {
  if (!pattern.includes("*")) return origin === pattern;
  const expression = pattern
    .split("*")
    .map((part) => part.replace(/[.+?^${}()|[\]\\/]/g, "\\$&"))
    .join("[^/.:]+");
  return new RegExp(`^${expression}$`).test(origin);
}

/**
 * Adds CORS headers for a trusted page origin (credentials allowed) and answers preflight requests.
 * Returns true when the request was a preflight and has been answered.
 */
export function applyCors(req: IncomingMessage, res: ServerResponse, trustedOrigins: string[]): boolean {
  const origin = req.headers.origin;
  const trusted = typeof origin === "string" && trustedOrigins.some((pattern) => originMatches(origin, pattern));
  if (trusted) {
    res.setHeader("access-control-allow-origin", origin);
    res.setHeader("access-control-allow-credentials", "true");
    res.setHeader("access-control-expose-headers", "set-auth-token, set-better-auth-cookie, content-range, content-length, etag");
    res.setHeader("vary", "Origin");
  }
  if (req.method !== "OPTIONS" || !req.headers["access-control-request-method"]) return false;
  if (trusted) {
    res.setHeader("access-control-allow-methods", "GET, HEAD, POST, PUT, DELETE, OPTIONS");
    res.setHeader(
      "access-control-allow-headers",
      String(req.headers["access-control-request-headers"] ?? "content-type, authorization"),
    );
    res.setHeader("access-control-max-age", "600");
  }
  res.writeHead(trusted ? 204 : 403);
  res.end();
  return true;
}

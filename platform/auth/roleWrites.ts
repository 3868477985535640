import { createHash, timingSafeEqual } from "node:crypto";
import { BodyTooLarge, readBody, sendJson } from "../shared/http/respond.ts";
import type { Route } from "../shared/http/server.ts";
import type { AuthService } from "./service.ts";
import { toRole } from "./options.ts";

export const ROLE_WRITE_PATH = "/internal/user-role";

const digest = (text: string) => createHash("sha256").update(text).digest();

/**
 * The authentication service owns a user's role and copies it into the backend at every start, so a
 * role granted in the backend is written here: POST /internal/user-role `{ userId, role }` with
 * `authorization: Bearer <role write key>`, a key only the backend holds (`AUTH_ROLE_KEY`). The
 * change reaches the backend's profile through the usual user report.
 */
export function createRoleWriteRoute(service: AuthService, roleWriteKey: string): Route {
  const expected = digest(`Bearer ${roleWriteKey}`);
  return async (req, res, url) => {
    if (url.pathname !== ROLE_WRITE_PATH) return false;
    if (req.method !== "POST") {
      sendJson(res, 405, { error: "Use POST" });
      return true;
    }
    if (!timingSafeEqual(digest(req.headers.authorization ?? ""), expected)) {
      sendJson(res, 401, { error: "Role writes need the backend's key" });
      return true;
    }
    let request: { userId?: unknown; role?: unknown };
    try {
      request = JSON.parse((await readBody(req, 4096)).toString("utf8")) as typeof request;
    } catch (error) {
      sendJson(res, error instanceof BodyTooLarge ? 413 : 400, { error: "Expected a JSON object { userId, role }" });
      return true;
    }
    const { userId, role } = request;
    if (typeof userId !== "string" || typeof role !== "string" || toRole(role) !== role) {
      sendJson(res, 400, { error: 'Expected { userId, role } with role "user", "developer" or "admin"' });
      return true;
    }
    const context = await service.auth.$context;
    if (!(await context.internalAdapter.findUserById(userId))) {
      sendJson(res, 404, { error: "No such user" });
      return true;
    }
    await context.internalAdapter.updateUser(userId, { role });
    sendJson(res, 200, { userId, role });
    return true;
  };
}

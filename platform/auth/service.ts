import type { IncomingMessage, ServerResponse } from "node:http";
import path from "node:path";
import Database from "better-sqlite3";
import { betterAuth } from "better-auth";
import { getMigrations } from "better-auth/db/migration";
import { toNodeHandler } from "better-auth/node";
import { AUTH_BASE_PATH, buildAuthOptions, toMillis, toRole, type AuthServiceOptions, type SessionRow, type UserRow } from "./options.ts";
import { AuthReports, hashSessionToken, type AuthSink } from "./sync.ts";

export type { AuthServiceOptions } from "./options.ts";

const REPLAY_PAGE = 500;

/**
 * Better Auth on SQLite (`auth.sqlite` in the data folder) with the Convex, cross-domain and e-mail
 * code plugins, mounted by the site server at /api/auth/*.
 */
export async function createAuthService(options: AuthServiceOptions) {
  // The Convex plugin names the token issuer from this variable when it is created.
  process.env.CONVEX_SITE_URL = options.siteUrl;
  const database = new Database(path.join(options.dataDir, "auth.sqlite"));
  database.pragma("journal_mode = WAL");
  const reports = new AuthReports(options.log);
  const { authOptions, onReady } = buildAuthOptions(options, database, reports);

  const { runMigrations } = await getMigrations(authOptions);
  await runMigrations();
  const auth = betterAuth(authOptions);
  // The access-token signing key is made on first use: two first token exchanges at once would each
  // make one, and a backend that had already read the key set would refuse the other's tokens until
  // it reads the set again. Make the key now, before anyone can ask.
  const keySet = await auth.handler(new Request(new URL(`${AUTH_BASE_PATH}/convex/jwks`, options.siteUrl)));
  if (!keySet.ok) throw new Error(`the access-token signing key could not be made: HTTP ${keySet.status}`);
  onReady((email) => auth.api.sendVerificationOTP({ body: { email, type: "email-verification" } }));
  const nodeHandler = toNodeHandler(auth);

  return {
    auth,
    reports,
    basePath: AUTH_BASE_PATH,
    handle: (req: IncomingMessage, res: ServerResponse) => nodeHandler(req, res),

    /** From now on every user, session and reset change reaches this sink. */
    connect(sink: AuthSink | undefined): void {
      reports.connect(sink);
    },

    /**
     * Sends every user and exactly the live sessions again, so a backend that missed reports (a fresh
     * backend.sqlite, or one that was down during a sign-in or sign-out) catches up.
     */
    async replayTo(sink: AuthSink): Promise<{ users: number; sessions: number }> {
      const context = await auth.$context;
      const findAll = async <T>(model: string): Promise<T[]> => {
        const rows: T[] = [];
        for (let offset = 0; ; offset += REPLAY_PAGE) {
          const page = await context.adapter.findMany<T>({ model, limit: REPLAY_PAGE, offset, sortBy: { field: "id", direction: "asc" } });
          rows.push(...page);
          if (page.length < REPLAY_PAGE) return rows;
        }
      };
      const now = Date.now();
      const users = await findAll<UserRow>("user");
      const sessions = (await findAll<SessionRow>("session")).filter((session) => toMillis(session.expiresAt) > now);
      for (const user of users) {
        await sink.userChanged({
          authUserId: user.id,
          email: user.email,
          name: user.name,
          emailVerified: Boolean(user.emailVerified),
          role: toRole(user.role),
        });
        await sink.userSessionsCleared({ authUserId: user.id });
      }
      for (const session of sessions) {
        await sink.sessionChanged({
          tokenHash: hashSessionToken(session.token),
          authUserId: session.userId,
          expiresAt: toMillis(session.expiresAt),
        });
      }
      return { users: users.length, sessions: sessions.length };
    },

    close(): void {
      database.close();
    },
  };
}

export type AuthService = Awaited<ReturnType<typeof createAuthService>>;

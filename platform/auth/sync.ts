import { createHash } from "node:crypto";

export type Role = "user" | "developer" | "admin";

export interface AuthUserChange {
  authUserId: string;
  email: string;
  name: string;
  emailVerified: boolean;
  role: Role;
}

export interface AuthSessionChange {
  /** Lower-case hex SHA-256 of the session token: the token itself stays in the auth service. */
  tokenHash: string;
  authUserId: string;
  /** ms since the epoch */
  expiresAt: number;
}

export interface PasswordResetIssued {
  email: string;
  otp: string;
  /** Better Auth's reset token, accepted by /api/auth/reset-password. */
  token: string;
  expiresAt: number;
}

/** Where the auth service reports what the backend must know; `main.ts` connects it to the backend. */
export interface AuthSink {
  userChanged(change: AuthUserChange): Promise<unknown>;
  sessionChanged(change: AuthSessionChange): Promise<unknown>;
  sessionEnded(change: { tokenHash: string }): Promise<unknown>;
  /** Forgets every session of a user (before a replay sends the live ones again). */
  userSessionsCleared(change: { authUserId: string }): Promise<unknown>;
  passwordResetIssued(reset: PasswordResetIssued): Promise<unknown>;
}

export const hashSessionToken = (token: string) => createHash("sha256").update(token).digest("hex");

/** The backend mutations each report becomes (see docs/platform.md). */
export function backendSink(backend: { runMutation(path: string, args?: object): Promise<unknown> }): AuthSink {
  return {
    userChanged: (change) => backend.runMutation("users:syncAuthUser", change),
    sessionChanged: (change) => backend.runMutation("authSessions:upsert", change),
    sessionEnded: (change) => backend.runMutation("authSessions:remove", change),
    userSessionsCleared: (change) => backend.runMutation("authSessions:removeAllForUser", change),
    passwordResetIssued: (reset) => backend.runMutation("passwordResets:issue", reset),
  };
}

/**
 * Holds the sink once the backend is up. Reports made before that are dropped: the replay at start
 * (AuthService.replayTo) brings the backend up to date anyway. A failing report is logged, never
 * turned into a failed sign-in.
 */
export class AuthReports {
  #sink: AuthSink | undefined;

  constructor(private readonly log: (line: string) => void) {}

  connect(sink: AuthSink | undefined): void {
    this.#sink = sink;
  }

  /** Answers whether the backend took the report. */
  async send<K extends keyof AuthSink>(kind: K, payload: Parameters<AuthSink[K]>[0]): Promise<boolean> {
    const sink = this.#sink;
    if (!sink) return false;
    try {
      await (sink[kind] as (payload: Parameters<AuthSink[K]>[0]) => Promise<unknown>)(payload);
      return true;
    } catch (error) {
      this.log(`[auth] could not report ${kind} to the backend: ${(error as Error).message}`);
      return false;
    }
  }
}

import { randomBytes } from "node:crypto";
import { getAuthConfigProvider } from "@convex-dev/better-auth/auth-config";
import { convex, crossDomain } from "@convex-dev/better-auth/plugins";
import type Database from "better-sqlite3";
import type { BetterAuthOptions } from "better-auth";
import { emailOTP } from "better-auth/plugins/email-otp";
import { otpSignInGuard, socialProviderGuard, writableAdapter } from "./guards.ts";
import { addressLimits, clientAddressOptions, clientRateLimit } from "./limits.ts";
import { hashPassword, verifyPassword } from "./passwordHash.ts";
import type { Mailer } from "./mailer.ts";
import { accountExistsMail, OTP_EXPIRY_SECONDS, signInCodeMail, verificationCodeMail } from "./mailTexts.ts";
import { issueResetCode, RESET_TOKEN_SECONDS, sixDigitCode } from "./passwordReset.ts";
import { socialProvidersFromEnv } from "./socialProviders.ts";
import { hashSessionToken, type AuthReports, type Role } from "./sync.ts";

export const AUTH_BASE_PATH = "/api/auth";
const SESSION_DAYS = 30;

export interface AuthServiceOptions {
  dataDir: string;
  /** Origin of the site server that mounts the service (the backend's HTTP origin). */
  siteUrl: string;
  /** Where the UI runs in a browser; relative callback addresses resolve against it. */
  uiUrl: string;
  secret: string;
  trustedOrigins: string[];
  mailer: Mailer;
  env: NodeJS.ProcessEnv;
  log: (line: string) => void;
}

export interface UserRow {
  id: string;
  email: string;
  name: string;
  emailVerified: boolean;
  role?: string | null;
}

export interface SessionRow {
  token: string;
  userId: string;
  expiresAt: Date | string | number;
}

export const toRole = (role: unknown): Role => (role === "developer" || role === "admin" ? role : "user");
export const toMillis = (value: Date | string | number) => new Date(value).getTime();

/** Better Auth's configuration: plugins, mail, the reports to the backend and the guards. */
export function buildAuthOptions(options: AuthServiceOptions, database: Database.Database, reports: AuthReports) {
  const { mailer, log } = options;
  const socialProviders = socialProvidersFromEnv(options.env);
  const configuredProviders = Object.keys(socialProviders);
  // A repeated sign-up of an unverified address mails a fresh code through the plugin's own endpoint,
  // which exists only once the auth instance does.
  let sendVerificationCode: (email: string) => Promise<unknown> = async () => undefined;

  const userChanged = (user: UserRow) =>
    reports.send("userChanged", {
      authUserId: user.id,
      email: user.email,
      name: user.name,
      emailVerified: Boolean(user.emailVerified),
      role: toRole(user.role),
    });
  const sessionChanged = (session: SessionRow) =>
    reports.send("sessionChanged", {
      tokenHash: hashSessionToken(session.token),
      authUserId: session.userId,
      expiresAt: toMillis(session.expiresAt),
    });

  const otp = emailOTP({
    otpLength: 6,
    expiresIn: OTP_EXPIRY_SECONDS,
    storeOTP: "hashed",
    overrideDefaultEmailVerification: true,
    async sendVerificationOTP({ email, otp: code, type }, ctx) {
      if (type === "forget-password") {
        // Codes asked for through the plugin's reset endpoint go the same way as core resets: the
        // backend's passwordResets.verifyAndGetToken hands out a reset token for this code.
        const found = await ctx?.context.internalAdapter.findUserByEmail(email.toLowerCase());
        if (!found || !ctx) return;
        const token = randomBytes(18).toString("base64url");
        const expiresAt = new Date(Date.now() + RESET_TOKEN_SECONDS * 1000);
        await ctx.context.internalAdapter.createVerificationValue({
          identifier: `reset-password:${token}`,
          value: found.user.id,
          expiresAt,
        });
        await issueResetCode(reports, mailer, log, { email, otp: code, token, expiresAt: expiresAt.getTime() });
        return;
      }
      await mailer.send(type === "sign-in" ? signInCodeMail(email, code) : verificationCodeMail(email, code));
    },
  });

  const authOptions = {
    appName: "Talvo",
    baseURL: options.siteUrl,
    basePath: AUTH_BASE_PATH,
    secret: options.secret,
    database,
    trustedOrigins: [
      options.siteUrl,
      ...options.trustedOrigins,
      ...(configuredProviders.includes("apple") ? ["https://appleid.apple.com"] : []),
    ],
    logger: { level: "error" },
    telemetry: { enabled: false },
    rateLimit: clientRateLimit(),
    advanced: {
      ipAddress: clientAddressOptions,
      // The library skips its origin check in test mode; here it applies in every mode.
      disableOriginCheck: false,
    },
    // Reset tokens, one-time tokens and code records are kept as hashes of their identifiers.
    verification: { storeIdentifier: "hashed" },
    user: {
      additionalFields: {
        role: { type: "string", required: false, defaultValue: "user", input: false },
      },
    },
    emailAndPassword: {
      enabled: true,
      requireEmailVerification: true,
      minPasswordLength: 8,
      password: { hash: hashPassword, verify: verifyPassword },
      revokeSessionsOnPasswordReset: true,
      resetPasswordTokenExpiresIn: RESET_TOKEN_SECONDS,
      async sendResetPassword({ user, token }) {
        await issueResetCode(reports, mailer, log, {
          email: user.email,
          token,
          otp: sixDigitCode(),
          expiresAt: Date.now() + RESET_TOKEN_SECONDS * 1000,
        });
      },
      async onExistingUserSignUp({ user }) {
        // The answer to such a sign-up looks like a new account; the mail tells the owner what happened.
        if (user.emailVerified) await mailer.send(accountExistsMail(user.email));
        else await sendVerificationCode(user.email);
      },
      customSyntheticUser: ({ coreFields, id }) => ({ ...coreFields, role: "user", id }),
    },
    emailVerification: { sendOnSignUp: true, autoSignInAfterVerification: true },
    // The UI keeps the session token for 30 days (its cookie's lifetime); sessions last as long.
    session: { expiresIn: SESSION_DAYS * 24 * 60 * 60 },
    socialProviders,
    databaseHooks: {
      user: {
        create: { after: async (user) => void (await userChanged(user as UserRow)) },
        update: { after: async (user) => void (user && (await userChanged(user as UserRow))) },
      },
      session: {
        create: { after: async (session) => void (await sessionChanged(session as SessionRow)) },
        update: { after: async (session) => void (session && (await sessionChanged(session as SessionRow))) },
        delete: {
          after: async (session) =>
            void (await reports.send("sessionEnded", { tokenHash: hashSessionToken((session as SessionRow).token) })),
        },
      },
    },
    plugins: [
      addressLimits(),
      writableAdapter(),
      convex({ authConfig: { providers: [getAuthConfigProvider()] } }),
      crossDomain({ siteUrl: options.uiUrl }),
      otp,
      otpSignInGuard(otp.endpoints.checkVerificationOTP as never),
      socialProviderGuard(configuredProviders),
    ],
  } satisfies BetterAuthOptions;

  return {
    authOptions,
    onReady(send: (email: string) => Promise<unknown>) {
      sendVerificationCode = send;
    },
  };
}

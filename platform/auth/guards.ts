import type { BetterAuthPlugin } from "better-auth";
import { APIError, createAuthMiddleware } from "better-auth/api";

type EndpointCall = (context: object) => Promise<unknown>;

/**
 * Signing in with an e-mail code to an unverified account that has a password would make Better Auth
 * delete that password and every session of the account. Such a sign-in is refused instead (once the
 * code itself has been checked, so the answer reveals nothing to someone without the mailbox): the
 * owner verifies the address with a verification code and keeps the password.
 */
export function otpSignInGuard(checkVerificationOTP: EndpointCall): BetterAuthPlugin {
  return {
    id: "talvo-otp-sign-in-guard",
    hooks: {
      before: [
        {
          matcher: (ctx) => ctx.path === "/sign-in/email-otp",
          handler: createAuthMiddleware(async (ctx) => {
            const email = String(ctx.body?.email ?? "").toLowerCase();
            const found = await ctx.context.internalAdapter.findUserByEmail(email, { includeAccounts: true });
            if (!found || found.user.emailVerified) return;
            if (!found.accounts.some((account) => account.providerId === "credential")) return;
            await checkVerificationOTP({
              ...ctx,
              body: { email, type: "sign-in", otp: String(ctx.body?.otp ?? "") },
              asResponse: false,
              returnHeaders: false,
              returnStatus: false,
            });
            throw new APIError("FORBIDDEN", {
              code: "EMAIL_NOT_VERIFIED",
              message: "Please verify your email before signing in. Your password has been kept.",
            });
          }),
        },
      ],
    },
  };
}

const providerLabels: Record<string, { label: string; variables: string }> = {
  google: { label: "Google", variables: "GOOGLE_CLIENT_ID and GOOGLE_CLIENT_SECRET" },
  apple: { label: "Apple", variables: "APPLE_CLIENT_ID and APPLE_CLIENT_SECRET" },
};

/** Social sign-in with a provider that has no credentials here answers a clear error instead of "not found". */
export function socialProviderGuard(configured: string[]): BetterAuthPlugin {
  return {
    id: "talvo-social-provider-guard",
    hooks: {
      before: [
        {
          matcher: (ctx) => ctx.path === "/sign-in/social" || ctx.path === "/link-social",
          handler: createAuthMiddleware(async (ctx) => {
            const provider = String(ctx.body?.provider ?? "");
            if (configured.includes(provider)) return;
            const known = providerLabels[provider];
            throw new APIError("BAD_REQUEST", {
              code: "PROVIDER_NOT_CONFIGURED",
              message: known
                ? `Sign-in with ${known.label} is not set up on this server (${known.variables} are not set).`
                : `Unknown sign-in provider "${provider}".`,
            });
          }),
        },
      ],
    },
  };
}

/**
 * The Convex plugin only writes to the database when it believes it runs inside a Convex mutation;
 * here every request may write, so the adapter is marked that way once at start.
 */
export function writableAdapter(): BetterAuthPlugin {
  return {
    id: "talvo-writable-adapter",
    init(ctx) {
      (ctx.adapter as { options?: Record<string, unknown> }).options ??= {};
      (ctx.adapter as { options: Record<string, unknown> }).options.isRunMutationCtx = true;
    },
  };
}

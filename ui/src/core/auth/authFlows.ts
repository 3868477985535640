// The operations the Auth dialog calls. Each throws an Error whose message the dialog shows.
import { authClient, withSession, type AuthClient } from "./authClient";

export class AuthError extends Error {
  constructor(
    readonly code: string,
    message: string,
  ) {
    super(message);
    this.name = "AuthError";
  }
}

export interface AuthUser {
  id: string;
  email: string;
  name: string | null;
  profilePictureUrl: string | null;
}

interface ServiceUser {
  id: string;
  email: string;
  name?: string | null;
  image?: string | null;
}

interface ServiceError {
  code?: string;
  message?: string;
}

function toAuthUser(user: ServiceUser): AuthUser {
  return { id: user.id, email: user.email, name: user.name ?? null, profilePictureUrl: user.image ?? null };
}

export function createAuthFlows(client: AuthClient = authClient) {
  const failWith = (error: ServiceError | null | undefined, fallback: string): never => {
    throw new Error(error?.message || fallback);
  };

  return {
    async signIn(email: string, password: string): Promise<{ user: AuthUser; token: string | null }> {
      const { data, error } = await client.signIn.email({ email, password });
      if (error) {
        if (error.code === "EMAIL_NOT_VERIFIED") {
          throw new AuthError("EMAIL_NOT_VERIFIED", "Please verify your email before signing in");
        }
        failWith(error, "Sign-in failed");
      }
      if (!data?.user) throw new Error("Sign-in failed");
      return { user: toAuthUser(data.user), token: data.token ?? null };
    },

    async signUp(email: string, password: string, name: string): Promise<AuthUser> {
      const { data, error } = await client.signUp.email({ email, password, name });
      if (error) {
        if (error.code) throw new AuthError(error.code, error.message || "Sign-up failed");
        throw new Error("Sign-up failed");
      }
      if (!data?.user) throw new Error("Sign-up failed");
      return toAuthUser(data.user);
    },

    async signOut(sessionToken?: string | null): Promise<void> {
      await client.signOut({ fetchOptions: withSession(sessionToken) });
    },

    async requestEmailVerification(email: string): Promise<void> {
      const { error } = await client.emailOtp.sendVerificationOtp({ email, type: "email-verification" });
      if (error) failWith(error, "Failed to send verification code");
    },

    async verifyEmail(email: string, otp: string): Promise<{ user?: AuthUser; token?: string }> {
      const { data, error } = await client.emailOtp.verifyEmail({ email, otp });
      if (error) failWith(error, "Verification failed");
      const answer = data as { user?: ServiceUser | null; token?: string | null } | null;
      return {
        ...(answer?.user ? { user: toAuthUser(answer.user) } : {}),
        ...(answer?.token ? { token: answer.token } : {}),
      };
    },

    async requestPasswordReset(email: string): Promise<void> {
      const { error } = await client.requestPasswordReset({ email });
      if (error) failWith(error, "Failed to send reset code");
    },

    async resetPassword(token: string, newPassword: string): Promise<void> {
      const { error } = await client.resetPassword({ token, newPassword });
      if (error) failWith(error, "Password reset failed");
    },

    async verifyPassword(email: string, password: string): Promise<boolean> {
      const { error } = await client.signIn.email({ email, password });
      return !error;
    },

    /**
     * Changes the password and signs out every other session. The service answers with a fresh session
     * token, because the one the page held is among those revoked; the caller keeps it.
     */
    async changePassword(
      currentPassword: string,
      newPassword: string,
      sessionToken?: string | null,
    ): Promise<{ token: string | null }> {
      const { data, error } = await client.changePassword({
        currentPassword,
        newPassword,
        revokeOtherSessions: true,
        fetchOptions: withSession(sessionToken),
      });
      if (error) failWith(error, "Password change failed");
      return { token: (data as { token?: string | null } | null)?.token ?? null };
    },
  };
}

export type AuthFlows = ReturnType<typeof createAuthFlows>;

export const flows = createAuthFlows();

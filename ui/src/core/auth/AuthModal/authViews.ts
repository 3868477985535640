export type AuthView = "signin" | "signup" | "verify" | "forgot" | "change";

export const AUTH_VIEWS: readonly AuthView[] = ["signin", "signup", "verify", "forgot", "change"];

export interface AuthNavigation {
  /** The e-mail remembered from the previous view ("" when none). */
  email: string;
  goTo: (view: AuthView, options?: { email?: string }) => void;
  close: () => void;
}

/** The message of an error, else the operation's fallback text. */
export function messageOf(error: unknown, fallback: string): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error) return error;
  return fallback;
}

export const MIN_WALLET_PASSWORD_LENGTH = 8;

/** Why the chosen wallet password cannot be used, or null when it can. */
export function walletPasswordProblem(password: string, confirmation: string): string | null {
  if (password.length < MIN_WALLET_PASSWORD_LENGTH) {
    return `Password must be at least ${MIN_WALLET_PASSWORD_LENGTH} characters.`;
  }
  if (password !== confirmation) return "Passwords do not match.";
  return null;
}

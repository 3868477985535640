import { randomInt } from "node:crypto";
import type { Mailer } from "./mailer.ts";
import { passwordResetMail } from "./mailTexts.ts";
import type { AuthReports } from "./sync.ts";

export const RESET_TOKEN_SECONDS = 60 * 60;

export const sixDigitCode = () => String(randomInt(0, 1_000_000)).padStart(6, "0");

/**
 * A password reset is finished in two steps: the backend checks the mailed code and hands out Better
 * Auth's reset token, which the UI then spends at /api/auth/reset-password. The code is mailed only
 * once the backend holds it, so a mailed code always works.
 */
export async function issueResetCode(
  reports: AuthReports,
  mailer: Mailer,
  log: (line: string) => void,
  reset: { email: string; token: string; otp: string; expiresAt: number },
): Promise<void> {
  const email = reset.email.toLowerCase();
  if (!(await reports.send("passwordResetIssued", { ...reset, email }))) {
    log(`[auth] password reset for ${email} not mailed: the backend did not take the code`);
    return;
  }
  await mailer.send(passwordResetMail(email, reset.otp));
}

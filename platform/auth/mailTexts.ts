import type { Mail } from "./mailer.ts";

const CODE_MINUTES = 10;

export function verificationCodeMail(to: string, code: string): Mail {
  return {
    to,
    kind: "email-verification",
    code,
    subject: "Your Talvo verification code",
    text: `Your Talvo verification code is ${code}.\n\nIt expires in ${CODE_MINUTES} minutes. If you did not create a Talvo account, ignore this mail.`,
  };
}

export function signInCodeMail(to: string, code: string): Mail {
  return {
    to,
    kind: "sign-in",
    code,
    subject: "Your Talvo sign-in code",
    text: `Your Talvo sign-in code is ${code}.\n\nIt expires in ${CODE_MINUTES} minutes. If you did not try to sign in, ignore this mail.`,
  };
}

export function passwordResetMail(to: string, code: string): Mail {
  return {
    to,
    kind: "password-reset",
    code,
    subject: "Your Talvo password reset code",
    text: `Your Talvo password reset code is ${code}.\n\nIf you did not ask to reset your password, ignore this mail: your password stays as it is.`,
  };
}

export function accountExistsMail(to: string): Mail {
  return {
    to,
    kind: "account-exists",
    subject: "You already have a Talvo account",
    text: "Someone tried to create a Talvo account with this address, which already has one. If that was you, sign in instead or reset your password. If not, you can ignore this mail.",
  };
}

export const OTP_EXPIRY_SECONDS = CODE_MINUTES * 60;

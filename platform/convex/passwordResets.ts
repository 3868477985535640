// Password reset by e-mailed code. The auth service issues a reset (its own reset token and the
// 6-digit code it mails); the signed-out user trades the code for the token here.
import { ConvexError, v } from "convex/values";
import { internalMutation, mutation, type MutationCtx } from "./_generated/server";
import { equalInConstantTime, sha256Hex } from "./model/crypto";

export const INVALID_CODE_MESSAGE = "Invalid or expired code";
const MAX_FAILED_ATTEMPTS = 5;

function normalEmail(email: string): string {
  return email.trim().toLowerCase();
}

/** The code is stored only as a hash salted with its reset token. */
async function codeHash(token: string, otp: string): Promise<string> {
  return await sha256Hex(`${token}\n${otp}`);
}

async function resetsFor(ctx: MutationCtx, email: string) {
  return await ctx.db
    .query("passwordResets")
    .withIndex("by_email", (q) => q.eq("email", email))
    .collect();
}

/**
 * A reset with this many wrong codes is void and stays as the address's lock until it would have
 * expired: a new reset for the address does not clear the count, so a guesser gets this many tries
 * per reset lifetime, however many resets are requested.
 */
const isLock = (reset: { failedAttempts: number }) => reset.failedAttempts >= MAX_FAILED_ATTEMPTS;

export const issue = internalMutation({
  args: { email: v.string(), otp: v.string(), token: v.string(), expiresAt: v.number() },
  handler: async (ctx, args) => {
    const email = normalEmail(args.email);
    const now = Date.now();
    let carriedFailures = 0;
    for (const earlier of await resetsFor(ctx, email)) {
      const live = earlier.expiresAt > now;
      if (live && isLock(earlier)) continue;
      if (live) carriedFailures += earlier.failedAttempts;
      await ctx.db.delete("passwordResets", earlier._id);
    }
    await ctx.db.insert("passwordResets", {
      email,
      otpHash: await codeHash(args.token, args.otp),
      token: args.token,
      expiresAt: args.expiresAt,
      failedAttempts: Math.min(carriedFailures, MAX_FAILED_ATTEMPTS),
    });
  },
});

/**
 * Answers the reset token for the right code, once. A wrong code answers `token` null with the
 * error text instead of throwing, because a thrown error would also undo the attempt count; after
 * five wrong codes for the address (across its resets) the reset is void.
 */
export const verifyAndGetToken = mutation({
  args: { email: v.string(), otp: v.string() },
  handler: async (ctx, args) => {
    const now = Date.now();
    const live = (await resetsFor(ctx, normalEmail(args.email))).filter((reset) => reset.expiresAt > now);
    const reset = live.find((candidate) => !isLock(candidate));
    if (reset === undefined || live.some(isLock)) throw new ConvexError(INVALID_CODE_MESSAGE);
    if (equalInConstantTime(reset.otpHash, await codeHash(reset.token, args.otp.trim()))) {
      await ctx.db.delete("passwordResets", reset._id);
      return { token: reset.token };
    }
    const failedAttempts = reset.failedAttempts + 1;
    // A lock keeps nothing that could finish the reset.
    await ctx.db.patch("passwordResets", reset._id, isLock({ failedAttempts }) ? { failedAttempts, otpHash: "", token: "" } : { failedAttempts });
    return { token: null, error: INVALID_CODE_MESSAGE };
  },
});

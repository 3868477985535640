// Presence: heartbeats from an open communication panel and statuses set by hand.
import { v } from "convex/values";
import { internal } from "./_generated/api";
import type { Id } from "./_generated/dataModel";
import { internalMutation, type MutationCtx } from "./_generated/server";
import { userMutation } from "./functions";
import { HEARTBEAT_LEASE_MS, STATUS_LEASE_MS, presenceRow } from "./model/presenceState";
import { presenceStatus, type PresenceStatus } from "./model/socialValidators";

async function writePresence(ctx: MutationCtx, userId: Id<"users">, status: PresenceStatus, leaseMs: number) {
  const now = Date.now();
  const expiresAt = now + leaseMs;
  const row = await presenceRow(ctx, userId);
  // One pending check per user: a later lease is picked up by that check rescheduling itself.
  const checkPending = row?.expiryCheckAt !== undefined && row.expiryCheckAt > now;
  const expiryCheckAt = status === "offline" || checkPending ? row?.expiryCheckAt : expiresAt;
  if (row === null) await ctx.db.insert("presence", { userId, status, lastSeenAt: now, expiresAt, expiryCheckAt });
  else await ctx.db.patch("presence", row._id, { status, lastSeenAt: now, expiresAt, expiryCheckAt });
  if (status !== "offline" && !checkPending) {
    await ctx.scheduler.runAt(expiresAt, internal.presence.expireLease, { userId });
  }
}

export const heartbeat = userMutation({
  args: {},
  handler: async (ctx) => {
    await writePresence(ctx, ctx.profile._id, "online", HEARTBEAT_LEASE_MS);
    return null;
  },
});

export const setStatus = userMutation({
  args: { status: presenceStatus },
  handler: async (ctx, { status }) => {
    await writePresence(ctx, ctx.profile._id, status, status === "offline" ? 0 : STATUS_LEASE_MS);
    return null;
  },
});

/** Marks a user offline once their lease is over, or waits for the lease a later beat gave them. */
export const expireLease = internalMutation({
  args: { userId: v.id("users") },
  handler: async (ctx, { userId }) => {
    const row = await presenceRow(ctx, userId);
    if (row === null) return null;
    const now = Date.now();
    if (row.expiresAt > now && row.status !== "offline") {
      await ctx.db.patch("presence", row._id, { expiryCheckAt: row.expiresAt });
      await ctx.scheduler.runAt(row.expiresAt, internal.presence.expireLease, { userId });
      return null;
    }
    await ctx.db.patch("presence", row._id, { status: "offline", expiryCheckAt: undefined });
    return null;
  },
});

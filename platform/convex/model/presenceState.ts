// Presence leases: a heartbeat keeps a user online for 90 s (the panel beats every 30 s); a status
// picked by hand or the automatic "away" is sent once and holds for 6 hours. Past its lease a user
// counts as offline, and a scheduled check writes that down so live lists change without a reader.
import type { Doc, Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { PresenceStatus } from "./socialValidators";

export const HEARTBEAT_LEASE_MS = 90_000;
export const STATUS_LEASE_MS = 6 * 60 * 60 * 1000;

export function effectiveStatus(row: Doc<"presence"> | null, now: number): PresenceStatus {
  if (row === null || row.expiresAt <= now) return "offline";
  return row.status;
}

export async function presenceRow(ctx: QueryCtx, userId: Id<"users">): Promise<Doc<"presence"> | null> {
  return await ctx.db
    .query("presence")
    .withIndex("by_user", (q) => q.eq("userId", userId))
    .unique();
}

// Who may do what to a game. Developers change only their own games, and only while the game is not
// in review; administrators review and curate. Every game writer checks through these helpers.
import { ConvexError } from "convex/values";
import type { Id } from "../_generated/dataModel";
import type { QueryCtx } from "../_generated/server";
import type { Profile } from "../functions";
import type { Game } from "./games";

export const DEVELOPERS_ONLY = "Only developers can do this. Request developer access first.";
export const ADMINS_ONLY = "Only administrators can do this.";
export const NOT_YOUR_GAME = "Only the game's developer can change it.";
export const IN_REVIEW = "This game is in review and cannot be changed until it has been reviewed.";
export const NOT_EDITABLE = "Only drafts and rejected games can be edited in full; a live game changes through its live settings.";

export const isDeveloper = (profile: Profile) => profile.role === "developer" || profile.role === "admin";

export function requireDeveloper(profile: Profile): void {
  if (!isDeveloper(profile)) throw new ConvexError(DEVELOPERS_ONLY);
}

export function requireAdmin(profile: Profile): void {
  if (profile.role !== "admin") throw new ConvexError(ADMINS_ONLY);
}

/** The game's own developer, while they hold the developer role. Administrators review, they do not edit. */
export function ownsGame(profile: Profile, game: Game): boolean {
  return isDeveloper(profile) && profile._id === game.developerId;
}

/**
 * The caller's game for a change. `editable` asks for a draft or rejected game (the full listing);
 * otherwise any game not in review (files, builds, achievements, live settings).
 */
export async function ownGameFor(
  ctx: QueryCtx,
  profile: Profile,
  gameId: Id<"games">,
  need: "editable" | "not-in-review" = "not-in-review",
): Promise<Game> {
  requireDeveloper(profile);
  const game = await ctx.db.get("games", gameId);
  if (game === null || !ownsGame(profile, game)) throw new ConvexError(NOT_YOUR_GAME);
  if (game.status === "pending_review") throw new ConvexError(IN_REVIEW);
  if (need === "editable" && game.status !== "draft" && game.status !== "rejected") throw new ConvexError(NOT_EDITABLE);
  return game;
}

/**
 * The game for publishing or withdrawing a build: its developer, or, once the game is live, an
 * administrator, who operates the catalogue (replacing a broken build of a published game). Drafts
 * and games in review stay their developer's alone.
 */
export async function buildManagerGameFor(ctx: QueryCtx, profile: Profile, gameId: Id<"games">): Promise<Game> {
  const game = await ctx.db.get("games", gameId);
  if (profile.role === "admin" && game?.status === "approved") return game;
  return ownGameFor(ctx, profile, gameId);
}

/** Why the profile may not change the game's files now, or null when it may. */
export async function fileChangeRefusal(ctx: QueryCtx, profile: Profile | null, gameId: Id<"games">): Promise<string | null> {
  if (profile === null) return NOT_YOUR_GAME;
  try {
    await ownGameFor(ctx, profile, gameId);
    return null;
  } catch (error) {
    if (error instanceof ConvexError) return String(error.data);
    throw error;
  }
}

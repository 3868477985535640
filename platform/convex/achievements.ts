import { ConvexError, v } from "convex/values";
import type { Doc, Id } from "./_generated/dataModel";
import type { QueryCtx } from "./_generated/server";
import { userMutation, viewerQuery, type Profile } from "./functions";
import { ownGameFor } from "./model/gameAccess";
import { isUploadOf } from "./model/gameFiles";
import { gameBySlug, isVisibleTo, type Game } from "./model/games";
import { syncGameListing } from "./model/storeListings";
import { achievementsOf } from "./model/achievementList";

const MAX_ACHIEVEMENTS = 200;

/** A game's achievements by the game's slug; null when there is no such game. */
export const listBySlug = viewerQuery({
  args: { slug: v.string() },
  handler: async (ctx, { slug }) => {
    const game = await gameBySlug(ctx, slug);
    if (game === null || !isVisibleTo(game, ctx.viewer)) return null;
    return await achievementsOf(ctx, game._id);
  },
});

/** A game's achievements by id, for its edit page; empty for a game the caller cannot see. */
export const listForGame = viewerQuery({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    const game = await ctx.db.get("games", gameId);
    if (game === null || !isVisibleTo(game, ctx.viewer)) return [];
    return await achievementsOf(ctx, gameId);
  },
});

const achievementFields = {
  name: v.string(),
  description: v.string(),
  reward: v.string(),
  thumbnailUrl: v.optional(v.string()),
};

type AchievementInput = { name: string; description: string; reward: string; thumbnailUrl?: string };

/** Trimmed texts within bounds; a badge must be the caller's upload for the game, or the one it has. */
function cleanAchievement(profile: Profile, game: Game, input: AchievementInput, currentBadge?: string) {
  const name = input.name.trim();
  if (name === "") throw new ConvexError("Name is required");
  if (name.length > 80) throw new ConvexError("The name is longer than 80 characters.");
  const description = input.description.trim();
  const reward = input.reward.trim();
  if (description.length > 500) throw new ConvexError("The description is longer than 500 characters.");
  if (reward.length > 100) throw new ConvexError("The reward is longer than 100 characters.");
  const badge = input.thumbnailUrl || undefined;
  if (badge !== undefined && badge !== currentBadge && !isUploadOf(badge, game._id, profile._id, "achievements")) {
    throw new ConvexError("The badge is not one of this game's uploads.");
  }
  return { name, description, reward, thumbnailUrl: badge };
}

export const addAchievement = userMutation({
  args: { gameId: v.id("games"), ...achievementFields },
  handler: async (ctx, { gameId, ...input }) => {
    const game = await ownGameFor(ctx, ctx.profile, gameId);
    const count = (await ctx.db.query("achievements").withIndex("by_game", (q) => q.eq("gameId", gameId)).collect()).length;
    if (count >= MAX_ACHIEVEMENTS) throw new ConvexError(`A game has at most ${MAX_ACHIEVEMENTS} achievements.`);
    const achievementId = await ctx.db.insert("achievements", { ...cleanAchievement(ctx.profile, game, input), gameId });
    await syncGameListing(ctx, gameId);
    return achievementId;
  },
});

async function ownAchievement(ctx: QueryCtx, profile: Profile, achievementId: Id<"achievements">) {
  const achievement: Doc<"achievements"> | null = await ctx.db.get("achievements", achievementId);
  if (achievement === null) throw new ConvexError("There is no such achievement.");
  return { achievement, game: await ownGameFor(ctx, profile, achievement.gameId) };
}

/** Changes an achievement; answers the badge it replaced, for deletion. */
export const updateAchievement = userMutation({
  args: { achievementId: v.id("achievements"), ...achievementFields },
  handler: async (ctx, { achievementId, ...input }) => {
    const { achievement, game } = await ownAchievement(ctx, ctx.profile, achievementId);
    const clean = cleanAchievement(ctx.profile, game, input, achievement.thumbnailUrl);
    await ctx.db.patch("achievements", achievementId, clean);
    await syncGameListing(ctx, game._id);
    const replaced = achievement.thumbnailUrl !== clean.thumbnailUrl;
    return { previousKey: replaced ? achievement.thumbnailUrl : undefined };
  },
});

/** Removes an achievement; answers its badge, for deletion. */
export const removeAchievement = userMutation({
  args: { achievementId: v.id("achievements") },
  handler: async (ctx, { achievementId }) => {
    const { achievement, game } = await ownAchievement(ctx, ctx.profile, achievementId);
    await ctx.db.delete("achievements", achievementId);
    await syncGameListing(ctx, game._id);
    return { previousKey: achievement.thumbnailUrl };
  },
});

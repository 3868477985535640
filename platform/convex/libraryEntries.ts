import { ConvexError, v } from "convex/values";
import type { Id } from "./_generated/dataModel";
import type { MutationCtx } from "./_generated/server";
import { userMutation, userQuery, type Profile } from "./functions";
import { currentBuild, isBuildPlatform } from "./model/builds";
import { canPlay, libraryEntryOf } from "./model/ownership";
import { devicePlatform } from "./model/validators";

const NOT_OWNED_MESSAGE = "This game is not in your library.";
const MAX_PATH_LENGTH = 4096;
/** The longest single session we accept; anything longer is a broken clock, not play. */
const MAX_SESSION_SECONDS = 7 * 24 * 60 * 60;
/** Allowance for the player's clock running ahead of ours. */
const CLOCK_SKEW_MS = 5 * 60 * 1000;

async function requirePlayableGame(ctx: MutationCtx, profile: Profile, gameId: Id<"games">) {
  const game = await ctx.db.get("games", gameId);
  if (game === null || !(await canPlay(ctx, profile, game))) throw new ConvexError(NOT_OWNED_MESSAGE);
  return game;
}

/**
 * The build the caller's device should install (the current one for its platform) and the
 * caller's install record. Both are absent for a game the caller may not play.
 */
export const getPlayableInfo = userQuery({
  args: { gameId: v.id("games"), platform: devicePlatform },
  handler: async (ctx, { gameId, platform }) => {
    const game = await ctx.db.get("games", gameId);
    if (game === null || !(await canPlay(ctx, ctx.profile, game))) return { build: null, install: null };
    const build = isBuildPlatform(platform) ? await currentBuild(ctx, gameId, platform) : null;
    const entry = await libraryEntryOf(ctx, ctx.profile._id, gameId);
    return {
      build,
      install:
        entry === null
          ? null
          : {
              installed: entry.installed,
              installedVersion: entry.installedVersion ?? null,
              installPath: entry.installPath ?? null,
              launchCommand: entry.launchCommand ?? null,
              playtimeSeconds: entry.playtimeSeconds,
              lastPlayedAt: entry.lastPlayedAt ?? null,
            },
    };
  },
});

/** Records that the caller's device finished installing a version of the game. */
export const recordInstalled = userMutation({
  args: {
    gameId: v.id("games"),
    version: v.string(),
    installPath: v.string(),
    launchCommand: v.string(),
  },
  handler: async (ctx, args) => {
    await requirePlayableGame(ctx, ctx.profile, args.gameId);
    if (args.version.trim() === "") throw new ConvexError("The installed version is missing.");
    if (args.installPath.length > MAX_PATH_LENGTH || args.launchCommand.length > MAX_PATH_LENGTH) {
      throw new ConvexError("The install path is too long.");
    }
    const install = {
      installed: true,
      installedVersion: args.version,
      installPath: args.installPath,
      launchCommand: args.launchCommand,
      installedAt: Date.now(),
    };
    const entry = await libraryEntryOf(ctx, ctx.profile._id, args.gameId);
    if (entry === null) {
      await ctx.db.insert("libraryEntries", {
        userId: ctx.profile._id,
        gameId: args.gameId,
        playtimeSeconds: 0,
        ...install,
      });
    } else {
      await ctx.db.patch("libraryEntries", entry._id, install);
    }
  },
});

/**
 * Records that the caller removed the game from their device. Play time and the last played date
 * stay; a game that was never installed is left as it is. Needs no ownership check: the caller only
 * ever changes their own entry, and a game they lost access to may still be removed.
 */
export const recordUninstalled = userMutation({
  args: { gameId: v.id("games") },
  handler: async (ctx, { gameId }) => {
    const entry = await libraryEntryOf(ctx, ctx.profile._id, gameId);
    if (entry === null || !entry.installed) return;
    await ctx.db.patch("libraryEntries", entry._id, {
      installed: false,
      installedVersion: undefined,
      installPath: undefined,
      launchCommand: undefined,
      installedAt: undefined,
    });
  },
});

async function alreadyCounted(ctx: MutationCtx, userId: Id<"users">, gameId: Id<"games">, startedAt: number) {
  const session = await ctx.db
    .query("playSessions")
    .withIndex("by_user_game_and_start", (q) => q.eq("userId", userId).eq("gameId", gameId).eq("startedAt", startedAt))
    .first();
  return session !== null;
}

/**
 * Adds one finished play session to the caller's play time. A session the launcher sends again
 * (it keeps unsent sessions and replays them once we answer) is recognised by its game and start
 * time and counted once.
 */
export const recordPlaySession = userMutation({
  args: { gameId: v.id("games"), startedAt: v.number(), seconds: v.number() },
  handler: async (ctx, { gameId, startedAt, seconds }) => {
    await requirePlayableGame(ctx, ctx.profile, gameId);
    const now = Date.now();
    if (!Number.isFinite(seconds) || seconds <= 0 || seconds > MAX_SESSION_SECONDS) {
      throw new ConvexError("The play session length is not valid.");
    }
    if (!Number.isFinite(startedAt) || startedAt <= 0 || startedAt > now + CLOCK_SKEW_MS) {
      throw new ConvexError("The play session start is not valid.");
    }
    if (await alreadyCounted(ctx, ctx.profile._id, gameId, startedAt)) return;
    const playedSeconds = Math.round(seconds);
    await ctx.db.insert("playSessions", { userId: ctx.profile._id, gameId, startedAt, seconds: playedSeconds });
    const endedAt = Math.min(startedAt + playedSeconds * 1000, now);
    const entry = await libraryEntryOf(ctx, ctx.profile._id, gameId);
    if (entry === null) {
      await ctx.db.insert("libraryEntries", {
        userId: ctx.profile._id,
        gameId,
        installed: false,
        playtimeSeconds: playedSeconds,
        lastPlayedAt: endedAt,
      });
    } else {
      await ctx.db.patch("libraryEntries", entry._id, {
        playtimeSeconds: entry.playtimeSeconds + playedSeconds,
        lastPlayedAt: Math.max(entry.lastPlayedAt ?? 0, endedAt),
      });
    }
  },
});

// What a listing still lacks before it can go into review.
import type { QueryCtx } from "../_generated/server";
import { currentBuild } from "./builds";
import type { Game } from "./games";
import type { BuildPlatform } from "./validators";

export type Completeness = Awaited<ReturnType<typeof completenessOf>>;

export async function completenessOf(ctx: QueryCtx, game: Game) {
  const hasBuild = async (platform: BuildPlatform) => (await currentBuild(ctx, game._id, platform)) !== null;
  const { platforms } = game;
  const completeness = {
    hasThumbnail: Boolean(game.thumbnailUrl),
    hasWindowsBuild: await hasBuild("windows"),
    hasMacosBuild: await hasBuild("macos"),
    hasLinuxBuild: await hasBuild("linux"),
    hasAndroidDelivery: Boolean(platforms.androidUrl) || (await hasBuild("android")),
    hasIosDelivery: Boolean(platforms.iosUrl),
    buildsRequired: game.releaseStatus !== "upcoming",
  };
  const anyPlatform =
    platforms.windows || platforms.macos || platforms.android || platforms.ios || platforms.linux === true;
  const delivered =
    !completeness.buildsRequired ||
    ((!platforms.windows || completeness.hasWindowsBuild) &&
      (!platforms.macos || completeness.hasMacosBuild) &&
      (!platforms.linux || completeness.hasLinuxBuild) &&
      (!platforms.android || completeness.hasAndroidDelivery) &&
      (!platforms.ios || completeness.hasIosDelivery));
  return { ...completeness, coreComplete: completeness.hasThumbnail && anyPlatform && delivered };
}

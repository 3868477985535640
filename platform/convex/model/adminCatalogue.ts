// The administration catalogue: every game whatever its status, searched and filtered in memory
// (the catalogue is small next to what a page shows) and paged by position.
import type { PaginationOptions } from "convex/server";
import type { QueryCtx } from "../_generated/server";
import { catalogueRow } from "./catalogueRow";
import { byTitle, supportsPlatform, type Game } from "./games";
import { paginateList } from "./pagination";
import type { GameStatus } from "./validators";

export type CatalogueSort = "new" | "alphabetical" | "price_asc" | "price_desc";

export interface CatalogueFilters {
  search?: string;
  status?: GameStatus;
  genres?: string[];
  platforms?: string[];
  sort?: CatalogueSort;
}

const ORDER: Record<CatalogueSort, (a: Game, b: Game) => number> = {
  new: (a, b) => b._creationTime - a._creationTime,
  alphabetical: byTitle,
  price_asc: (a, b) => a.price - b.price || byTitle(a, b),
  price_desc: (a, b) => b.price - a.price || byTitle(a, b),
};

function matches(game: Game, needle: string): boolean {
  return [game.title, game.slug, game.developer, game.publisher].some((text) => text.toLowerCase().includes(needle));
}

export async function cataloguePage(ctx: QueryCtx, filters: CatalogueFilters, paginationOpts: PaginationOptions) {
  const { status } = filters;
  const games = status
    ? await ctx.db.query("games").withIndex("by_status", (q) => q.eq("status", status)).collect()
    : await ctx.db.query("games").collect();
  const needle = filters.search?.trim().toLowerCase() ?? "";
  const chosen = games.filter(
    (game) =>
      (needle === "" || matches(game, needle)) &&
      (filters.genres ?? []).every((genre) => game.genres.includes(genre)) &&
      ((filters.platforms ?? []).length === 0 || filters.platforms!.some((platform) => supportsPlatform(game, platform))),
  );
  chosen.sort(ORDER[filters.sort ?? "new"]);
  const page = paginateList(chosen, paginationOpts);
  return { ...page, page: await Promise.all(page.page.map((game) => catalogueRow(ctx, game))) };
}

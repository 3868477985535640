// The browse page keeps all its state in the address: `sort`, `q`, `price` and repeatable `genre` and
// `platform`. Unknown values are dropped silently.
import { GENRES } from "../../launcher/library/libraryVocabulary";
import {
  BROWSE_PLATFORMS,
  DEFAULT_SORT,
  PRICE_FILTERS,
  SORT_OPTIONS,
  type BrowsePrice,
  type BrowseSort,
} from "./browseVocabulary";

export interface BrowseChoices {
  sort: BrowseSort;
  /** The trimmed search text, possibly too short to search. */
  q: string;
  price: BrowsePrice | null;
  genres: string[];
  platforms: string[];
}

export const MIN_SEARCH_LENGTH = 2;

const KNOWN_GENRES = new Set<string>(GENRES);
const KNOWN_PLATFORMS = new Set<string>(BROWSE_PLATFORMS.map(({ value }) => value));
const distinct = (values: string[]) => [...new Set(values)];

export function readBrowseChoices(params: URLSearchParams): BrowseChoices {
  const sort = params.get("sort");
  const price = params.get("price");
  return {
    sort: SORT_OPTIONS.find((option) => option.value === sort)?.value ?? DEFAULT_SORT,
    q: (params.get("q") ?? "").trim(),
    price: PRICE_FILTERS.find((option) => option.value === price)?.value ?? null,
    genres: distinct(params.getAll("genre").filter((genre) => KNOWN_GENRES.has(genre))),
    platforms: distinct(params.getAll("platform").filter((platform) => KNOWN_PLATFORMS.has(platform))),
  };
}

export const isSearching = (choices: Pick<BrowseChoices, "q">) => choices.q.length >= MIN_SEARCH_LENGTH;

/** Arguments of `games.browse`: the price filter, chosen genres and platforms, then the search or the sort. */
export function browseQueryArgs(choices: BrowseChoices) {
  return {
    ...(choices.price ? PRICE_FILTERS.find((option) => option.value === choices.price)?.args : {}),
    ...(choices.genres.length > 0 ? { genres: choices.genres } : {}),
    ...(choices.platforms.length > 0 ? { platforms: choices.platforms } : {}),
    ...(isSearching(choices) ? { search: choices.q } : { sort: choices.sort }),
  };
}

export function withSort(params: URLSearchParams, sort: BrowseSort): URLSearchParams {
  const next = new URLSearchParams(params);
  if (sort === DEFAULT_SORT) next.delete("sort");
  else next.set("sort", sort);
  return next;
}

export function withSearch(params: URLSearchParams, text: string): URLSearchParams {
  const next = new URLSearchParams(params);
  const q = text.trim();
  if (q === "") next.delete("q");
  else next.set("q", q);
  return next;
}

export function withPrice(params: URLSearchParams, price: BrowsePrice | null): URLSearchParams {
  const next = new URLSearchParams(params);
  if (price === null) next.delete("price");
  else next.set("price", price);
  return next;
}

/**
 * The footer's "Discover" links speak `tag` ("sale", "free", "upcoming") and `platform=mobile`; these map
 * onto the browse filters. Null when the address has none of them.
 */
export function translateDiscoverLinks(params: URLSearchParams): URLSearchParams | null {
  const tags = params.getAll("tag");
  const mobile = params.getAll("platform").includes("mobile");
  if (tags.length === 0 && !mobile) return null;
  const next = new URLSearchParams(params);
  next.delete("tag");
  if (tags.includes("sale")) next.set("price", "discounted");
  else if (tags.includes("free")) next.set("price", "free");
  if (tags.includes("upcoming")) next.set("sort", "upcoming");
  if (mobile) {
    const platforms = params.getAll("platform").filter((platform) => platform !== "mobile");
    next.delete("platform");
    for (const platform of distinct([...platforms, "android", "ios"])) next.append("platform", platform);
  }
  return next;
}

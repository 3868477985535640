// The library's view choices live in the address: `order`, repeatable `genre` and `platform`, `view`.
// Unknown or unavailable values fall back to the defaults silently.
import { DEFAULT_SORT, GENRES, PLATFORM_FILTERS, SORT_OPTIONS, type LibrarySort } from "./libraryVocabulary";

export type LibraryView = "grid" | "list";

export interface LibraryChoices {
  sort: LibrarySort;
  genres: string[];
  platforms: string[];
  view: LibraryView;
}

const KNOWN_GENRES = new Set<string>(GENRES);
const KNOWN_PLATFORMS = new Set<string>(PLATFORM_FILTERS.map(({ value }) => value));

export function sortOptionsFor(insideHost: boolean) {
  return SORT_OPTIONS.filter((option) => insideHost || !option.hostOnly);
}

const distinct = (values: string[]) => [...new Set(values)];

export function readLibraryChoices(params: URLSearchParams, insideHost: boolean): LibraryChoices {
  const order = params.get("order");
  const sort = sortOptionsFor(insideHost).find((option) => option.value === order)?.value ?? DEFAULT_SORT;
  return {
    sort,
    genres: distinct(params.getAll("genre").filter((genre) => KNOWN_GENRES.has(genre))),
    platforms: distinct(params.getAll("platform").filter((platform) => KNOWN_PLATFORMS.has(platform))),
    view: params.get("view") === "list" ? "list" : "grid",
  };
}

/** The query's arguments: the sort, and the filters only when chosen. */
export function libraryQueryArgs({ sort, genres, platforms }: LibraryChoices) {
  return {
    sort,
    ...(genres.length > 0 ? { genres } : {}),
    ...(platforms.length > 0 ? { platforms } : {}),
  };
}

export function withSort(params: URLSearchParams, sort: LibrarySort): URLSearchParams {
  const next = new URLSearchParams(params);
  if (sort === DEFAULT_SORT) next.delete("order");
  else next.set("order", sort);
  return next;
}

export function withView(params: URLSearchParams, view: LibraryView): URLSearchParams {
  const next = new URLSearchParams(params);
  if (view === "list") next.set("view", "list");
  else next.delete("view");
  return next;
}

/** Adds the value to a repeatable filter, or removes it when it is there. */
export function withToggled(params: URLSearchParams, name: "genre" | "platform", value: string): URLSearchParams {
  const next = new URLSearchParams(params);
  const values = next.getAll(name);
  next.delete(name);
  const kept = values.includes(value) ? values.filter((existing) => existing !== value) : [...values, value];
  for (const entry of kept) next.append(name, entry);
  return next;
}

export function withoutFilters(params: URLSearchParams): URLSearchParams {
  const next = new URLSearchParams(params);
  for (const name of ["genre", "platform", "price"]) next.delete(name);
  return next;
}

/** Genres whose name contains the typed text, ignoring case. */
export function matchingGenres(filter: string): string[] {
  const needle = filter.trim().toLowerCase();
  return GENRES.filter((genre) => genre.toLowerCase().includes(needle));
}

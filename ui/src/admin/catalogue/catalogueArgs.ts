// The catalogue's choices and the backend arguments they make.
import type { GameStatus } from "../shared/adminTypes";

export type CatalogueSort = "new" | "alphabetical" | "price_asc" | "price_desc";
export type StatusTab = "all" | GameStatus;

export const CATALOGUE_SORTS: { value: CatalogueSort; label: string }[] = [
  { value: "new", label: "Newest first" },
  { value: "alphabetical", label: "Alphabetical" },
  { value: "price_asc", label: "Price: Low to High" },
  { value: "price_desc", label: "Price: High to Low" },
];

export const STATUS_TABS: { value: StatusTab; label: string }[] = [
  { value: "all", label: "All" },
  { value: "approved", label: "Approved" },
  { value: "pending_review", label: "Pending" },
  { value: "draft", label: "Draft" },
  { value: "rejected", label: "Rejected" },
];

export interface CatalogueChoices {
  /** The committed text of the search box, untrimmed. */
  search: string;
  status: StatusTab;
  sort: CatalogueSort;
  genres: string[];
  platforms: string[];
}

export const INITIAL_CHOICES: CatalogueChoices = { search: "", status: "all", sort: "new", genres: [], platforms: [] };

/** The sort counts only within one status, and a real search (two characters or more) ranks by match instead. */
export const sortApplies = ({ search, status }: Pick<CatalogueChoices, "search" | "status">) =>
  search.trim().length < 2 && status !== "all";

export function catalogueArgs(choices: CatalogueChoices) {
  const search = choices.search.trim();
  return {
    ...(search !== "" && { search }),
    ...(choices.status !== "all" && { status: choices.status }),
    ...(choices.genres.length > 0 && { genres: choices.genres }),
    ...(choices.platforms.length > 0 && { platforms: choices.platforms }),
    ...(sortApplies(choices) && { sort: choices.sort }),
  };
}

export const toggled = (list: readonly string[], value: string) =>
  list.includes(value) ? list.filter((entry) => entry !== value) : [...list, value];

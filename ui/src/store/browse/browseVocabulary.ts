// The browse page's sort options, price filters and platforms, with their address values and labels.

export const SORT_OPTIONS = [
  { value: "new", label: "New Release" },
  { value: "upcoming", label: "Coming Soon" },
  { value: "alphabetical", label: "Alphabetical" },
  { value: "price_desc", label: "Price: High to Low" },
  { value: "price_asc", label: "Price: Low to High" },
] as const;

export type BrowseSort = (typeof SORT_OPTIONS)[number]["value"];
export const DEFAULT_SORT: BrowseSort = "new";

export const PRICE_FILTERS = [
  { value: "free", label: "Free", args: { freeOnly: true } },
  { value: "under10", label: "Under $10", args: { maxPrice: 1000 } },
  { value: "under20", label: "Under $20", args: { maxPrice: 2000 } },
  { value: "over50", label: "$50 and above", args: { minPrice: 5000 } },
  { value: "discounted", label: "Discounted", args: { onSale: true } },
] as const;

export type BrowsePrice = (typeof PRICE_FILTERS)[number]["value"];

/** Linux comes after the four store platforms: the desktop program's own platform here. */
export const BROWSE_PLATFORMS = [
  { value: "windows", label: "Windows" },
  { value: "macos", label: "macOS" },
  { value: "android", label: "Android" },
  { value: "ios", label: "iOS" },
  { value: "linux", label: "Linux" },
] as const;

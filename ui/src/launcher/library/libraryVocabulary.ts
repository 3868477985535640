// The library's sort options and filter vocabularies (the genres are the store's as well).

export const GENRES = [
  "Action", "Action Adventure", "Adventure", "Casual", "City Builder", "Co-Op", "Cross Platform",
  "Dungeon Crawler", "Exploration", "Fantasy", "Fighting", "Horror", "Indie", "Mac", "MMO", "Multiplayer",
  "Music", "Open World", "Party", "Platformer", "Puzzle", "Racing", "Rogue-Lite", "RPG", "RTS", "Shooter",
  "Simulation", "Single Player", "Space", "Sports", "Stealth", "Strategy", "Survival", "Tactical",
  "Tower Defense", "Trivia", "Turn-Based", "Turn-Based Strategy", "VR", "Windows",
] as const;

/** Platform filter values and labels; Linux is where the desktop app runs here. */
export const PLATFORM_FILTERS = [
  { value: "windows", label: "Windows" },
  { value: "macos", label: "macOS" },
  { value: "linux", label: "Linux" },
  { value: "android", label: "Android" },
  { value: "ios", label: "iOS" },
] as const;

export type LibrarySort = "purchased" | "recentlyPlayed" | "alpha_asc" | "alpha_desc" | "playtime";

export const SORT_OPTIONS: { value: LibrarySort; label: string; hostOnly: boolean }[] = [
  { value: "purchased", label: "Recently purchased", hostOnly: false },
  { value: "recentlyPlayed", label: "Recently played", hostOnly: true },
  { value: "alpha_asc", label: "Alphabetical: A–Z", hostOnly: false },
  { value: "alpha_desc", label: "Alphabetical: Z–A", hostOnly: false },
  { value: "playtime", label: "Playtime", hostOnly: true },
];

export const DEFAULT_SORT: LibrarySort = "purchased";

// Club levels 1–8 as the backend computes them, with the look and words each level gets.

export interface ClubLevelInfo {
  level: number;
  name: string;
  description: string;
  /** Tailwind classes for the level badge. */
  badge: string;
  /** Card gradient and a glow that grows with the level. */
  card: string;
}

const LEVELS: readonly Omit<ClubLevelInfo, "level">[] = [
  {
    name: "Spark",
    description: "A new community just lighting up.",
    badge: "text-zinc-700 bg-zinc-100 border-zinc-300 dark:text-zinc-200 dark:bg-zinc-800 dark:border-zinc-600",
    card: "from-zinc-50 to-white dark:from-zinc-900 dark:to-zinc-900",
  },
  {
    name: "Ember",
    description: "Warming up — early members are posting.",
    badge: "text-amber-800 bg-amber-50 border-amber-300 dark:text-amber-200 dark:bg-amber-950 dark:border-amber-700",
    card: "from-amber-50 to-white dark:from-amber-950/40 dark:to-zinc-900 shadow-[0_0_6px_rgba(245,158,11,0.15)]",
  },
  {
    name: "Flame",
    description: "A real fire is building with regular voices.",
    badge: "text-orange-800 bg-orange-50 border-orange-300 dark:text-orange-200 dark:bg-orange-950 dark:border-orange-700",
    card: "from-orange-50 to-white dark:from-orange-950/40 dark:to-zinc-900 shadow-[0_0_10px_rgba(249,115,22,0.2)]",
  },
  {
    name: "Blaze",
    description: "Multiple contributors fueling strong momentum.",
    badge: "text-red-800 bg-red-50 border-red-300 dark:text-red-200 dark:bg-red-950 dark:border-red-700",
    card: "from-red-50 to-white dark:from-red-950/40 dark:to-zinc-900 shadow-[0_0_14px_rgba(239,68,68,0.25)]",
  },
  {
    name: "Wildfire",
    description: "Fast-growing and impossible to ignore.",
    badge: "text-rose-800 bg-rose-50 border-rose-300 dark:text-rose-200 dark:bg-rose-950 dark:border-rose-700",
    card: "from-rose-50 to-white dark:from-rose-950/40 dark:to-zinc-900 shadow-[0_0_18px_rgba(244,63,94,0.3)]",
  },
  {
    name: "Inferno",
    description: "A powerhouse community with massive engagement.",
    badge: "text-fuchsia-800 bg-fuchsia-50 border-fuchsia-300 dark:text-fuchsia-200 dark:bg-fuchsia-950 dark:border-fuchsia-700",
    card: "from-fuchsia-50 to-white dark:from-fuchsia-950/40 dark:to-zinc-900 shadow-[0_0_22px_rgba(217,70,239,0.35)]",
  },
  {
    name: "Nova",
    description: "Explosive presence with a devoted following.",
    badge: "text-violet-800 bg-violet-50 border-violet-300 dark:text-violet-200 dark:bg-violet-950 dark:border-violet-700",
    card: "from-violet-50 to-white dark:from-violet-950/40 dark:to-zinc-900 shadow-[0_0_26px_rgba(139,92,246,0.4)]",
  },
  {
    name: "Supernova",
    description: "A legendary force — the pinnacle of community.",
    badge: "text-sky-800 bg-sky-50 border-sky-300 dark:text-sky-200 dark:bg-sky-950 dark:border-sky-600",
    card: "from-sky-50 via-violet-50 to-white dark:from-sky-950/50 dark:via-violet-950/40 dark:to-zinc-900 shadow-[0_0_32px_rgba(56,189,248,0.5)]",
  },
];

/** The backend's level rounded and kept within 1..8 (missing counts as 1). */
export function clubLevel(level: number | null | undefined): number {
  if (typeof level !== "number" || !Number.isFinite(level)) return 1;
  return Math.min(LEVELS.length, Math.max(1, Math.round(level)));
}

export function clubLevelInfo(level: number | null | undefined): ClubLevelInfo {
  const value = clubLevel(level);
  return { level: value, ...LEVELS[value - 1] };
}

/** The name to show: the backend's, else "Spark". */
export const clubLevelName = (name: string | null | undefined) => name || "Spark";

import { ChevronDown } from "lucide-react";
import { useState, type ReactNode } from "react";
import { cn } from "../../core/ui/cn";
import { matchingGenres } from "./libraryParams";
import { PLATFORM_FILTERS } from "./libraryVocabulary";
import { PLATFORM_FILTER_ICONS } from "./platformFilterIcons";

interface FilterPanelProps {
  genres: string[];
  platforms: string[];
  onToggle: (name: "genre" | "platform", value: string) => void;
}

const chip = (active: boolean) =>
  cn(
    "inline-flex items-center gap-1.5 rounded-full border px-3 py-1 text-sm transition-colors",
    active
      ? "border-brand-500 bg-brand-500/15 text-brand-700 dark:text-brand-200"
      : "border-zinc-300 hover:bg-zinc-100 dark:border-white/15 dark:hover:bg-white/5",
  );

/** Genre and platform toggles; a section starts open when it has active filters. */
export function LibraryFilterPanel({ genres, platforms, onToggle }: FilterPanelProps) {
  const [genreFilter, setGenreFilter] = useState("");
  const shownGenres = matchingGenres(genreFilter);
  return (
    <aside className="surface h-fit space-y-2 p-4" aria-label="Filters">
      <FilterSection title="Genre" count={genres.length} defaultOpen={genres.length > 0}>
        <input
          type="search"
          aria-label="Filter genres"
          placeholder="Filter genres"
          value={genreFilter}
          onChange={(event) => setGenreFilter(event.target.value)}
          className="mb-3 h-9 w-full rounded-lg border border-zinc-300 bg-transparent px-3 text-sm dark:border-white/15"
        />
        {shownGenres.length === 0 ? (
          <p className="text-muted text-sm">No genres match “{genreFilter.trim()}”.</p>
        ) : (
          <div className="flex max-h-72 flex-wrap gap-2 overflow-y-auto">
            {shownGenres.map((genre) => (
              <button
                key={genre}
                type="button"
                aria-pressed={genres.includes(genre)}
                className={chip(genres.includes(genre))}
                onClick={() => onToggle("genre", genre)}
              >
                {genre}
              </button>
            ))}
          </div>
        )}
      </FilterSection>
      <FilterSection title="Platform" count={platforms.length} defaultOpen={platforms.length > 0}>
        <div className="flex flex-wrap gap-2">
          {PLATFORM_FILTERS.map(({ value, label }) => (
            <button
              key={value}
              type="button"
              aria-pressed={platforms.includes(value)}
              className={chip(platforms.includes(value))}
              onClick={() => onToggle("platform", value)}
            >
              {PLATFORM_FILTER_ICONS[value]}
              {label}
            </button>
          ))}
        </div>
      </FilterSection>
    </aside>
  );
}

function FilterSection(props: { title: string; count: number; defaultOpen: boolean; children: ReactNode }) {
  const [open, setOpen] = useState(props.defaultOpen);
  return (
    <section>
      <button
        type="button"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className="flex w-full items-center justify-between py-2 font-semibold"
      >
        <span className="inline-flex items-center gap-2">
          {props.title}
          {props.count > 0 && (
            <span className="rounded-full bg-brand-600 px-2 py-0.5 text-xs text-white">{props.count}</span>
          )}
        </span>
        <ChevronDown className={cn("size-4 transition-transform", open && "rotate-180")} />
      </button>
      {open && <div className="pb-3">{props.children}</div>}
    </section>
  );
}

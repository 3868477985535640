import { filterChip, FilterSection } from "../../core/ui/gameList/FilterSection";
import { GenreFilter } from "../../core/ui/gameList/GenreFilter";
import { matchingGenres } from "./libraryParams";
import { PLATFORM_FILTERS } from "./libraryVocabulary";
import { PLATFORM_FILTER_ICONS } from "./platformFilterIcons";

interface FilterPanelProps {
  genres: string[];
  platforms: string[];
  onToggle: (name: "genre" | "platform", value: string) => void;
}

/** Genre and platform toggles; a section starts open when it has active filters. */
export function LibraryFilterPanel({ genres, platforms, onToggle }: FilterPanelProps) {
  return (
    <aside className="surface h-fit space-y-2 p-4" aria-label="Filters">
      <FilterSection title="Genre" count={genres.length} defaultOpen={genres.length > 0}>
        <GenreFilter selected={genres} match={matchingGenres} onToggle={(genre) => onToggle("genre", genre)} />
      </FilterSection>
      <FilterSection title="Platform" count={platforms.length} defaultOpen={platforms.length > 0}>
        <div className="flex flex-wrap gap-2">
          {PLATFORM_FILTERS.map(({ value, label }) => (
            <button
              key={value}
              type="button"
              aria-pressed={platforms.includes(value)}
              className={filterChip(platforms.includes(value))}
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

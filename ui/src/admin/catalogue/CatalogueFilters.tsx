import { filterChip, FilterSection } from "../../core/ui/gameList/FilterSection";
import { GenreFilter } from "../../core/ui/gameList/GenreFilter";
import { RemovableChips } from "../../core/ui/gameList/RemovableChips";
import { matchingGenres } from "../../launcher/library/libraryParams";
import { BROWSE_PLATFORMS } from "../../store/browse/browseVocabulary";
import { capitalised } from "../shared/adminFormat";

interface CatalogueFiltersProps {
  genres: string[];
  platforms: string[];
  onToggle: (name: "genres" | "platforms", value: string) => void;
}

/** The browse page's genre and platform toggles. */
export function CatalogueFilterPanel({ genres, platforms, onToggle }: CatalogueFiltersProps) {
  return (
    <aside className="surface h-fit space-y-2 p-4" aria-label="Filters">
      <FilterSection title="Genre" count={genres.length} defaultOpen={genres.length > 0}>
        <GenreFilter selected={genres} match={matchingGenres} onToggle={(genre) => onToggle("genres", genre)} />
      </FilterSection>
      <FilterSection title="Platform" count={platforms.length} defaultOpen>
        <div className="flex flex-wrap gap-2">
          {BROWSE_PLATFORMS.map(({ value, label }) => (
            <button
              key={value}
              type="button"
              aria-pressed={platforms.includes(value)}
              className={filterChip(platforms.includes(value))}
              onClick={() => onToggle("platforms", value)}
            >
              {label}
            </button>
          ))}
        </div>
      </FilterSection>
    </aside>
  );
}

/** A removable chip per chosen genre and platform, and "Clear filters". */
export function FilterChips({ genres, platforms, onToggle, onClear }: CatalogueFiltersProps & { onClear: () => void }) {
  const chips = [
    ...genres.map((genre) => ({ key: `genre:${genre}`, label: genre, remove: () => onToggle("genres", genre) })),
    ...platforms.map((platform) => ({
      key: `platform:${platform}`,
      label: capitalised(platform),
      remove: () => onToggle("platforms", platform),
    })),
  ];
  if (chips.length === 0) return null;
  return (
    <div className="flex flex-wrap items-center gap-2">
      <RemovableChips chips={chips} />
      <button type="button" className="text-sm font-medium text-brand-600 hover:underline dark:text-brand-300" onClick={onClear}>
        Clear filters
      </button>
    </div>
  );
}

import { matchingGenres } from "../../launcher/library/libraryParams";
import type { BrowseChoices } from "./browseParams";
import { BROWSE_PLATFORMS, PRICE_FILTERS, type BrowsePrice } from "./browseVocabulary";
import { filterChip, FilterSection } from "../../core/ui/gameList/FilterSection";
import { GenreFilter } from "../../core/ui/gameList/GenreFilter";

interface BrowseFilterPanelProps {
  choices: BrowseChoices;
  onPrice: (price: BrowsePrice | null) => void;
  onToggle: (name: "genre" | "platform", value: string) => void;
}

/** Price (one choice), genres and platforms (toggles); a section with active choices starts open. */
export function BrowseFilterPanel({ choices, onPrice, onToggle }: BrowseFilterPanelProps) {
  const priceOptions = [{ value: null, label: "Any price" }, ...PRICE_FILTERS];
  return (
    <aside className="surface h-fit space-y-2 p-4" aria-label="Filters">
      <FilterSection title="Price" count={choices.price ? 1 : 0} defaultOpen>
        <div role="radiogroup" aria-label="Price" className="flex flex-wrap gap-2">
          {priceOptions.map(({ value, label }) => (
            <button
              key={label}
              type="button"
              role="radio"
              aria-checked={choices.price === value}
              className={filterChip(choices.price === value)}
              onClick={() => onPrice(value)}
            >
              {label}
            </button>
          ))}
        </div>
      </FilterSection>
      <FilterSection title="Genre" count={choices.genres.length} defaultOpen={choices.genres.length > 0}>
        <GenreFilter selected={choices.genres} match={matchingGenres} onToggle={(genre) => onToggle("genre", genre)} />
      </FilterSection>
      <FilterSection title="Platform" count={choices.platforms.length} defaultOpen={choices.platforms.length > 0}>
        <div className="flex flex-wrap gap-2">
          {BROWSE_PLATFORMS.map(({ value, label }) => (
            <button
              key={value}
              type="button"
              aria-pressed={choices.platforms.includes(value)}
              className={filterChip(choices.platforms.includes(value))}
              onClick={() => onToggle("platform", value)}
            >
              {label}
            </button>
          ))}
        </div>
      </FilterSection>
    </aside>
  );
}

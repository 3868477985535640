import { useState } from "react";
import { matchingGenres } from "../../launcher/library/libraryParams";
import type { BrowseChoices } from "./browseParams";
import { BROWSE_PLATFORMS, PRICE_FILTERS, type BrowsePrice } from "./browseVocabulary";
import { filterChip, FilterSection } from "./FilterSection";

interface BrowseFilterPanelProps {
  choices: BrowseChoices;
  onPrice: (price: BrowsePrice | null) => void;
  onToggle: (name: "genre" | "platform", value: string) => void;
}

/** Price (one choice), genres and platforms (toggles); a section with active choices starts open. */
export function BrowseFilterPanel({ choices, onPrice, onToggle }: BrowseFilterPanelProps) {
  const [genreFilter, setGenreFilter] = useState("");
  const shownGenres = matchingGenres(genreFilter);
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
                aria-pressed={choices.genres.includes(genre)}
                className={filterChip(choices.genres.includes(genre))}
                onClick={() => onToggle("genre", genre)}
              >
                {genre}
              </button>
            ))}
          </div>
        )}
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

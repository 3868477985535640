import { RemovableChips } from "../../core/ui/gameList/RemovableChips";
import type { BrowseChoices } from "./browseParams";
import { BROWSE_PLATFORMS, PRICE_FILTERS, SORT_OPTIONS, type BrowseSort } from "./browseVocabulary";

interface BrowseToolbarProps {
  choices: BrowseChoices;
  searching: boolean;
  onSort: (sort: BrowseSort) => void;
  onRemovePrice: () => void;
  onRemove: (name: "genre" | "platform", value: string) => void;
  onClear: () => void;
}

const labelOf = (list: readonly { value: string; label: string }[], value: string) =>
  list.find((entry) => entry.value === value)?.label ?? value;

/** The sort menu (not while searching), a chip per active filter and "Clear all". */
export function BrowseToolbar({ choices, searching, onSort, onRemovePrice, onRemove, onClear }: BrowseToolbarProps) {
  const chips = [
    ...(choices.price ? [{ key: "price", label: labelOf(PRICE_FILTERS, choices.price), remove: onRemovePrice }] : []),
    ...choices.genres.map((genre) => ({ key: `genre:${genre}`, label: genre, remove: () => onRemove("genre", genre) })),
    ...choices.platforms.map((platform) => ({
      key: `platform:${platform}`,
      label: labelOf(BROWSE_PLATFORMS, platform),
      remove: () => onRemove("platform", platform),
    })),
  ];
  return (
    <div className="flex flex-wrap items-center gap-3">
      {!searching && (
        <label className="flex items-center gap-2 text-sm">
          <span className="text-muted">Sort by</span>
          <select
            aria-label="Sort by"
            value={choices.sort}
            onChange={(event) => onSort(event.target.value as BrowseSort)}
            className="h-9 rounded-lg border border-zinc-300 bg-white px-3 text-sm dark:border-white/15 dark:bg-zinc-900"
          >
            {SORT_OPTIONS.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
      )}
      <RemovableChips chips={chips} />
      {chips.length > 0 && (
        <button
          type="button"
          className="text-sm font-medium text-brand-600 hover:underline dark:text-brand-300"
          onClick={onClear}
        >
          Clear all
        </button>
      )}
    </div>
  );
}

import { X } from "lucide-react";
import { ViewToggle } from "../../core/ui/gameList/ViewToggle";
import type { LibraryChoices, LibraryView } from "./libraryParams";
import { PLATFORM_FILTERS, type LibrarySort } from "./libraryVocabulary";

interface ToolbarProps {
  choices: LibraryChoices;
  sortOptions: { value: LibrarySort; label: string }[];
  onSort: (sort: LibrarySort) => void;
  onRemove: (name: "genre" | "platform", value: string) => void;
  onClear: () => void;
  onView: (view: LibraryView) => void;
}

const platformLabel = (value: string) => PLATFORM_FILTERS.find((platform) => platform.value === value)?.label ?? value;

export function LibraryToolbar({ choices, sortOptions, onSort, onRemove, onClear, onView }: ToolbarProps) {
  const chips = [
    ...choices.genres.map((value) => ({ name: "genre" as const, value, label: value })),
    ...choices.platforms.map((value) => ({ name: "platform" as const, value, label: platformLabel(value) })),
  ];
  return (
    <div className="flex flex-wrap items-center gap-3">
      <select
        aria-label="Sort by"
        value={choices.sort}
        onChange={(event) => onSort(event.target.value as LibrarySort)}
        className="h-9 rounded-lg border border-zinc-300 bg-white px-3 text-sm dark:border-white/15 dark:bg-zinc-900"
      >
        {sortOptions.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </select>
      {chips.map((chip) => (
        <span key={`${chip.name}:${chip.value}`} className="inline-flex items-center gap-1 rounded-full bg-zinc-100 py-1 pr-1 pl-3 text-sm dark:bg-white/10">
          {chip.label}
          <button
            type="button"
            aria-label={`Remove ${chip.label}`}
            className="rounded-full p-0.5 hover:bg-zinc-200 dark:hover:bg-white/15"
            onClick={() => onRemove(chip.name, chip.value)}
          >
            <X className="size-3.5" />
          </button>
        </span>
      ))}
      {chips.length > 0 && (
        <button type="button" className="text-sm font-medium text-brand-600 hover:underline dark:text-brand-300" onClick={onClear}>
          Clear all
        </button>
      )}
      <div className="ml-auto flex gap-1">
        <ViewToggle view={choices.view} onView={onView} />
      </div>
    </div>
  );
}

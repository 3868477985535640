import { useState } from "react";
import { filterChip } from "./FilterSection";

interface GenreFilterProps {
  selected: string[];
  /** The genres whose names contain the typed text. */
  match: (filter: string) => string[];
  onToggle: (genre: string) => void;
}

/** A text box that narrows the genre toggles below it. */
export function GenreFilter({ selected, match, onToggle }: GenreFilterProps) {
  const [genreFilter, setGenreFilter] = useState("");
  const shownGenres = match(genreFilter);
  return (
    <>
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
              aria-pressed={selected.includes(genre)}
              className={filterChip(selected.includes(genre))}
              onClick={() => onToggle(genre)}
            >
              {genre}
            </button>
          ))}
        </div>
      )}
    </>
  );
}

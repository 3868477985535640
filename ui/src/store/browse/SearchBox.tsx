import { Search } from "lucide-react";
import { useEffect, useRef, useState } from "react";

export const SEARCH_DELAY_MS = 300;

interface SearchBoxProps {
  /** The search in the address. */
  value: string;
  /** Called 300 ms after the last keystroke. */
  onCommit: (text: string) => void;
  placeholder?: string;
}

/** Keeps its own text while typing and follows the address when it changes from outside. */
export function SearchBox({ value, onCommit, placeholder = "Search games..." }: SearchBoxProps) {
  const [text, setText] = useState(value);
  const commit = useRef(onCommit);
  commit.current = onCommit;
  const timer = useRef<number | undefined>(undefined);

  useEffect(() => {
    setText((current) => (current.trim() === value ? current : value));
  }, [value]);
  useEffect(() => () => window.clearTimeout(timer.current), []);

  const type = (next: string) => {
    setText(next);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => commit.current(next), SEARCH_DELAY_MS);
  };

  return (
    <label className="relative block flex-1">
      <span className="sr-only">Search games</span>
      <Search
        aria-hidden="true"
        className="text-muted pointer-events-none absolute top-1/2 left-3 size-4 -translate-y-1/2"
      />
      <input
        type="search"
        placeholder={placeholder}
        value={text}
        onChange={(event) => type(event.target.value)}
        className="h-11 w-full rounded-xl border border-zinc-300 bg-white/80 pr-3 pl-10 text-sm dark:border-white/15 dark:bg-zinc-900/80"
      />
    </label>
  );
}

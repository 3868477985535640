import { usePaginatedQuery } from "convex/react";
import { Search } from "lucide-react";
import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { useNavigate } from "react-router";
import { api } from "../../core/backend/api";
import { assetUrl } from "../../core/config/endpoints";
import { gameCommunity } from "../../core/routes/paths";
import { cn } from "../../core/ui/cn";
import { moveHighlight } from "./landingLists";
import { useDebouncedValue } from "./useDebouncedValue";

const RESULT_COUNT = 8;

interface FoundGame {
  _id: string;
  slug: string;
  title: string;
  shortDescription?: string;
  thumbnailUrl?: string | null;
}

/** Finds a game by title and opens its community tab. */
export function GameSearch() {
  const navigate = useNavigate();
  const [text, setText] = useState("");
  const [open, setOpen] = useState(false);
  const [highlight, setHighlight] = useState(-1);
  const box = useRef<HTMLDivElement>(null);
  const search = useDebouncedValue(text.trim(), 300);
  const active = search.length >= 2;
  const { results, status } = usePaginatedQuery(api.games.browse, active ? { search } : "skip", {
    initialNumItems: RESULT_COUNT,
  });
  const games = (results as FoundGame[]).slice(0, RESULT_COUNT);

  useEffect(() => setHighlight(-1), [search]);
  useEffect(() => {
    if (!open) return;
    const onPointerDown = (event: PointerEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("pointerdown", onPointerDown);
    return () => document.removeEventListener("pointerdown", onPointerDown);
  }, [open]);

  const choose = (game: FoundGame) => {
    setOpen(false);
    navigate(gameCommunity(game.slug));
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setOpen(true);
      setHighlight((current) => moveHighlight(current, event.key as "ArrowDown" | "ArrowUp", games.length));
    } else if (event.key === "Enter") {
      const game = games[highlight] ?? games[0];
      if (game) choose(game);
    } else if (event.key === "Escape") {
      setOpen(false);
    }
  };

  return (
    <div ref={box} className="relative mx-auto w-full max-w-xl">
      <Search className="text-muted pointer-events-none absolute top-1/2 left-3 size-4 -translate-y-1/2" />
      <input
        type="search"
        value={text}
        onChange={(event) => {
          setText(event.target.value);
          setOpen(true);
        }}
        onFocus={() => setOpen(true)}
        onKeyDown={onKeyDown}
        placeholder="Search games by title…"
        aria-label="Search games"
        role="combobox"
        aria-expanded={open && active}
        aria-controls="community-game-results"
        className="focus:border-brand-500 w-full rounded-xl border border-zinc-300 bg-white py-2.5 pr-3 pl-9 text-sm outline-none dark:border-white/15 dark:bg-zinc-900"
      />
      {open && active && (
        <div
          id="community-game-results"
          className="absolute z-20 mt-2 w-full overflow-hidden rounded-xl border border-zinc-200 bg-white shadow-xl dark:border-white/10 dark:bg-zinc-900"
        >
          {status === "LoadingFirstPage" ? (
            <p className="text-muted p-4 text-sm">Searching…</p>
          ) : games.length === 0 ? (
            <div className="p-4 text-sm">
              <p className="font-medium">No games found</p>
              <p className="text-muted">Try a different title</p>
            </div>
          ) : (
            <ul role="listbox" aria-label="Games">
              {games.map((game, index) => (
                <li key={game._id} role="option" aria-selected={index === highlight}>
                  <button
                    type="button"
                    onClick={() => choose(game)}
                    onMouseEnter={() => setHighlight(index)}
                    className={cn("flex w-full items-center gap-3 px-3 py-2 text-left", index === highlight && "bg-zinc-100 dark:bg-white/10")}
                  >
                    {game.thumbnailUrl ? (
                      <img src={assetUrl(game.thumbnailUrl)} alt="" className="size-10 rounded-md object-cover" />
                    ) : (
                      <span className="size-10 rounded-md bg-zinc-200 dark:bg-white/10" />
                    )}
                    <span className="min-w-0">
                      <span className="block truncate text-sm font-medium">{game.title}</span>
                      {game.shortDescription && <span className="text-muted block truncate text-xs">{game.shortDescription}</span>}
                    </span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </div>
  );
}

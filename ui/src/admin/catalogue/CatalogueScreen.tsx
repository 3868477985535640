import { useState } from "react";
import { api } from "../../core/backend/api";
import { useCursorPages } from "../../core/backend/useCursorPages";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { cn } from "../../core/ui/cn";
import { PageButtons } from "../../core/ui/paging/PageButtons";
import { SearchBox } from "../../store/browse/SearchBox";
import type { CatalogueGame } from "../shared/adminTypes";
import {
  CATALOGUE_SORTS,
  catalogueArgs,
  INITIAL_CHOICES,
  sortApplies,
  STATUS_TABS,
  toggled,
  type CatalogueChoices,
  type CatalogueSort,
} from "./catalogueArgs";
import { CatalogueFilterPanel, FilterChips } from "./CatalogueFilters";
import { CatalogueTable } from "./CatalogueTable";

const PAGE_SIZE = 20;

/** Every game of the platform, searched, filtered and paged by cursor; new choices start again at page 1. */
export function CatalogueScreen() {
  const [choices, setChoices] = useState<CatalogueChoices>(INITIAL_CHOICES);
  const choose = (changes: Partial<CatalogueChoices>) => setChoices((current) => ({ ...current, ...changes }));
  const toggle = (name: "genres" | "platforms", value: string) =>
    setChoices((current) => ({ ...current, [name]: toggled(current[name], value) }));

  const args = useSignedInArgs(catalogueArgs(choices));
  const paging = useCursorPages(api.games.adminListGames, args, PAGE_SIZE);
  const games = paging.page?.page as CatalogueGame[] | undefined;

  return (
    <div className="space-y-6">
      <header>
        <h1 className="text-2xl font-bold tracking-tight">Games</h1>
        <p className="text-muted mt-1 text-sm">Browse and manage all catalog games</p>
      </header>
      <div className="flex flex-wrap items-center gap-3">
        <SearchBox value={choices.search.trim()} placeholder="Search games, developers…" onCommit={(search) => choose({ search })} />
        <label className="flex items-center gap-2 text-sm">
          <span className="text-muted">Sort</span>
          <select
            aria-label="Sort"
            value={choices.sort}
            disabled={!sortApplies(choices)}
            onChange={(event) => choose({ sort: event.target.value as CatalogueSort })}
            className="h-9 rounded-lg border border-zinc-300 bg-white px-3 text-sm disabled:opacity-50 dark:border-white/15 dark:bg-zinc-900"
          >
            {CATALOGUE_SORTS.map((option) => (
              <option key={option.value} value={option.value}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
      </div>
      <div role="tablist" aria-label="Status" className="flex flex-wrap gap-1">
        {STATUS_TABS.map((tab) => (
          <button
            key={tab.value}
            type="button"
            role="tab"
            aria-selected={choices.status === tab.value}
            onClick={() => choose({ status: tab.value })}
            className={cn(
              "rounded-full px-4 py-1.5 text-sm font-medium",
              choices.status === tab.value ? "bg-brand-600 text-white" : "hover:bg-zinc-100 dark:hover:bg-white/10",
            )}
          >
            {tab.label}
          </button>
        ))}
      </div>
      <div className="grid gap-6 lg:grid-cols-[14rem_1fr]">
        <CatalogueFilterPanel genres={choices.genres} platforms={choices.platforms} onToggle={toggle} />
        <div className="min-w-0 space-y-4">
          <FilterChips
            genres={choices.genres}
            platforms={choices.platforms}
            onToggle={toggle}
            onClear={() => choose({ genres: [], platforms: [] })}
          />
          <CatalogueTable games={games} />
          {games && games.length > 0 && <PageButtons paging={paging} />}
        </div>
      </div>
    </div>
  );
}

import { LayoutGrid, List } from "lucide-react";
import { cn } from "../cn";

export type ListView = "grid" | "list";

/** The grid/list switch beside a game listing. */
export function ViewToggle({ view, onView }: { view: ListView; onView: (view: ListView) => void }) {
  const viewButton = (choice: ListView) =>
    cn(
      "inline-flex size-9 items-center justify-center rounded-lg",
      view === choice ? "bg-brand-600 text-white" : "hover:bg-zinc-100 dark:hover:bg-white/10",
    );
  return (
    <>
      <button type="button" aria-label="Grid view" aria-pressed={view === "grid"} className={viewButton("grid")} onClick={() => onView("grid")}>
        <LayoutGrid className="size-4" />
      </button>
      <button type="button" aria-label="List view" aria-pressed={view === "list"} className={viewButton("list")} onClick={() => onView("list")}>
        <List className="size-4" />
      </button>
    </>
  );
}

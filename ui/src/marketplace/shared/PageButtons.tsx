import { ChevronLeft, ChevronRight } from "lucide-react";
import { cn } from "../../core/ui/cn";
import { pageButtons } from "../format/pageButtons";

/** Previous, numbered and next buttons; hidden for a single page. */
export function PageButtons({ page, last, onPage }: { page: number; last: number; onPage: (page: number) => void }) {
  const buttons = pageButtons(page, last);
  if (buttons.length === 0) return null;
  const arrow = "rounded-lg p-2 disabled:opacity-40";
  return (
    <nav aria-label="Pages" className="flex items-center justify-center gap-1">
      <button type="button" aria-label="Previous page" className={arrow} disabled={page <= 1} onClick={() => onPage(page - 1)}>
        <ChevronLeft className="size-4" />
      </button>
      {buttons.map((button) =>
        typeof button === "number" ? (
          <button
            key={button}
            type="button"
            aria-current={button === page ? "page" : undefined}
            className={cn("min-w-9 rounded-lg px-2 py-1.5 text-sm", button === page ? "bg-brand-600 text-white" : "hover:bg-zinc-100 dark:hover:bg-white/10")}
            onClick={() => onPage(button)}
          >
            {button}
          </button>
        ) : (
          <span key={button} className="text-muted px-1">
            …
          </span>
        ),
      )}
      <button type="button" aria-label="Next page" className={arrow} disabled={page >= last} onClick={() => onPage(page + 1)}>
        <ChevronRight className="size-4" />
      </button>
    </nav>
  );
}

import { ChevronLeft, ChevronRight } from "lucide-react";
import { cn } from "../cn";
import { pageButtons } from "./pageButtons";

interface PageButtonsProps {
  /** The paging state of `useCursorPages`. */
  paging: {
    pageNumber: number;
    knownPages: number;
    moreExist: boolean;
    hasPrevious: boolean;
    hasNext: boolean;
    goTo: (page: number) => void;
    previous: () => void;
    next: () => void;
  };
}

const ARROW =
  "inline-flex size-9 items-center justify-center rounded-lg hover:bg-zinc-100 disabled:opacity-40 disabled:hover:bg-transparent dark:hover:bg-white/10";

/** Previous, the numbered pages (1-based) and next for a cursor-paged table. */
export function PageButtons({ paging }: PageButtonsProps) {
  const buttons = pageButtons(paging.knownPages, paging.pageNumber, paging.moreExist);
  return (
    <nav aria-label="Pages" className="flex items-center justify-center gap-1">
      <button type="button" aria-label="Previous page" className={ARROW} disabled={!paging.hasPrevious} onClick={paging.previous}>
        <ChevronLeft className="size-4" />
      </button>
      {buttons.map((button) =>
        button.kind === "gap" ? (
          <span key={button.key} aria-hidden="true" className="text-muted px-1">
            ···
          </span>
        ) : (
          <button
            key={button.page}
            type="button"
            aria-current={button.page === paging.pageNumber ? "page" : undefined}
            className={cn(
              "inline-flex h-9 min-w-9 items-center justify-center rounded-lg px-2 text-sm",
              button.page === paging.pageNumber ? "bg-brand-600 text-white" : "hover:bg-zinc-100 dark:hover:bg-white/10",
            )}
            onClick={() => paging.goTo(button.page)}
          >
            {button.page + 1}
          </button>
        ),
      )}
      <button type="button" aria-label="Next page" className={ARROW} disabled={!paging.hasNext} onClick={paging.next}>
        <ChevronRight className="size-4" />
      </button>
    </nav>
  );
}

import { useEffect, useRef } from "react";

type PaginationStatus = "LoadingFirstPage" | "CanLoadMore" | "LoadingMore" | "Exhausted";

interface InfiniteListSentinelProps {
  status: PaginationStatus;
  loadMore: (numItems: number) => void;
  pageSize: number;
  /** How far below the view the sentinel starts asking (100 px unless given). */
  marginPx?: number;
}

/** Placed after a list's last item: asks for one more page when it comes within `marginPx` of view. */
export function InfiniteListSentinel({ status, loadMore, pageSize, marginPx = 100 }: InfiniteListSentinelProps) {
  const element = useRef<HTMLDivElement>(null);
  const latest = useRef({ loadMore, pageSize });
  latest.current = { loadMore, pageSize };

  useEffect(() => {
    const target = element.current;
    if (!target || status !== "CanLoadMore" || typeof IntersectionObserver === "undefined") return;
    const observer = new IntersectionObserver(
      (entries) => {
        const { loadMore: more, pageSize: size } = latest.current;
        if (entries.some((entry) => entry.isIntersecting)) more(size);
      },
      { rootMargin: `${marginPx}px`, threshold: 0 },
    );
    observer.observe(target);
    return () => observer.disconnect();
    // Observing again after each status change re-checks a sentinel that is still in view.
  }, [status, marginPx]);

  return <div ref={element} aria-hidden="true" className="h-px w-full" />;
}

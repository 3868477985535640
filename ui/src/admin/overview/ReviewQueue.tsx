import { usePaginatedQuery } from "convex/react";
import { Link } from "react-router";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { dashboardGameReview } from "../../core/routes/paths";
import { Button } from "../../core/ui/Button";
import { formatPrice } from "../../launcher/format/formatters";
import { adminDate } from "../shared/adminFormat";
import type { ReviewQueueEntry } from "../shared/adminTypes";

const QUEUE_PAGE = 20;

/** The games awaiting review, 20 at a time, each linking to its review page. */
export function ReviewQueue() {
  const args = useSignedInArgs({});
  const { results, status, loadMore } = usePaginatedQuery(api.games.listPendingReview, args, {
    initialNumItems: QUEUE_PAGE,
  });
  const entries = results as ReviewQueueEntry[];
  const canLoadMore = status === "CanLoadMore";
  return (
    <section className="surface p-5">
      <h2 className="flex items-center gap-2 text-lg font-semibold">
        Review queue
        <span className="rounded-full bg-zinc-100 px-2 py-0.5 text-xs dark:bg-white/10">
          {entries.length}
          {canLoadMore && "+"}
        </span>
      </h2>
      {status === "LoadingFirstPage" ? (
        <p className="text-muted mt-4 text-sm">Loading…</p>
      ) : entries.length === 0 ? (
        <p className="text-muted mt-4 text-sm">No games awaiting review. 🎉</p>
      ) : (
        <ul className="mt-4 divide-y divide-zinc-200 dark:divide-white/10">
          {entries.map((entry) => (
            <li key={entry._id} className="flex items-center justify-between gap-4 py-3">
              <div className="min-w-0">
                <p className="truncate font-medium">{entry.title}</p>
                <p className="text-muted text-xs">
                  {entry.developer ?? "—"} · {formatPrice(entry.price)}
                  {entry.submittedAt ? ` · submitted ${adminDate(entry.submittedAt)}` : ""}
                </p>
              </div>
              <Link
                to={dashboardGameReview(entry._id)}
                className="shrink-0 text-sm font-medium text-brand-600 hover:underline dark:text-brand-300"
              >
                Review →
              </Link>
            </li>
          ))}
        </ul>
      )}
      {canLoadMore && (
        <Button variant="outline" size="sm" className="mt-4" onClick={() => loadMore(QUEUE_PAGE)}>
          Load more
        </Button>
      )}
    </section>
  );
}

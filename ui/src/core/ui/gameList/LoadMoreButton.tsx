import { Button } from "../Button";

interface LoadMoreButtonProps {
  status: "LoadingFirstPage" | "CanLoadMore" | "LoadingMore" | "Exhausted";
  loadMore: (numItems: number) => void;
  pageSize: number;
}

/** Shown while a paginated list has more pages; disabled while one is loading. */
export function LoadMoreButton({ status, loadMore, pageSize }: LoadMoreButtonProps) {
  if (status !== "CanLoadMore" && status !== "LoadingMore") return null;
  return (
    <div className="flex justify-center">
      <Button variant="secondary" disabled={status === "LoadingMore"} onClick={() => loadMore(pageSize)}>
        Load more
      </Button>
    </div>
  );
}

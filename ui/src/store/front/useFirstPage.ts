import { usePaginatedQuery, type PaginatedQueryArgs, type PaginatedQueryReference } from "convex/react";

/** The first page of a paged store list, and never more: undefined while it loads. */
export function useFirstPage<Query extends PaginatedQueryReference>(
  query: Query,
  args: PaginatedQueryArgs<Query>,
  pageSize: number,
) {
  const { results, status } = usePaginatedQuery(query, args, { initialNumItems: pageSize });
  return status === "LoadingFirstPage" ? undefined : results;
}

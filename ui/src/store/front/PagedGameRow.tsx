import type { PaginatedQueryArgs, PaginatedQueryReference } from "convex/react";
import type { StoreGame } from "../cards/storeGame";
import { GameCardRow } from "./GameCardRow";
import { StoreSection } from "./StoreSection";
import { useFirstPage } from "./useFirstPage";

interface PagedGameRowProps<Query extends PaginatedQueryReference> {
  title: string;
  query: Query;
  args: PaginatedQueryArgs<Query>;
  pageSize: number;
  /** Shown when the list is empty; without it the row is left out. */
  emptyText?: string;
  ranked?: boolean;
}

/** A titled row of store cards from the first page of a paged list. */
export function PagedGameRow<Query extends PaginatedQueryReference>(props: PagedGameRowProps<Query>) {
  const games = useFirstPage(props.query, props.args, props.pageSize) as StoreGame[] | undefined;
  if (games?.length === 0 && props.emptyText === undefined) return null;
  return (
    <StoreSection title={props.title}>
      {games?.length === 0 ? (
        <p className="surface text-muted px-6 py-10 text-center">{props.emptyText}</p>
      ) : (
        <GameCardRow label={props.title} games={games} ranked={props.ranked} />
      )}
    </StoreSection>
  );
}

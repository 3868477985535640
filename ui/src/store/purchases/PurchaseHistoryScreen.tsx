import { usePaginatedQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { Button } from "../../core/ui/Button";
import type { PurchaseRecord } from "./purchaseRecord";
import { PURCHASE_COLUMNS, PurchaseRow, PurchaseRowPlaceholder } from "./PurchaseRow";

const PAGE_SIZE = 20;
const PLACEHOLDERS = Array.from({ length: 6 }, (_, index) => index);

/** "/account/transactions": the user's purchases, newest first. */
export function PurchaseHistoryScreen() {
  const { results, status, loadMore } = usePaginatedQuery(api.purchases.listMyPurchases, useSignedInArgs({}), {
    initialNumItems: PAGE_SIZE,
  });
  const purchases = results as PurchaseRecord[];
  const loading = status === "LoadingFirstPage";

  return (
    <section className="space-y-6">
      <div>
        <h1 className="text-3xl font-bold tracking-tight">My Purchases</h1>
        <p className="text-muted mt-1 max-w-3xl text-sm">
          Your account payment details, transactions and earned Rewards. Any other real-money purchases associated with
          this purchase will be refunded.
        </p>
      </div>
      {!loading && purchases.length === 0 ? (
        <p className="surface text-muted px-6 py-12 text-center">No purchases yet.</p>
      ) : (
        <div role="table" aria-label="Purchases" className="surface overflow-x-auto">
          <div
            role="row"
            className={`${PURCHASE_COLUMNS} text-muted border-b border-zinc-200 px-4 py-2 text-xs font-semibold uppercase dark:border-white/10`}
          >
            {["Date", "Game", "Price", "Platforms"].map((column) => (
              <span key={column} role="columnheader">
                {column}
              </span>
            ))}
          </div>
          <div className="divide-y divide-zinc-200 dark:divide-white/10">
            {loading
              ? PLACEHOLDERS.map((key) => <PurchaseRowPlaceholder key={key} />)
              : purchases.map((purchase) => <PurchaseRow key={purchase.orderId} purchase={purchase} />)}
          </div>
        </div>
      )}
      {(status === "CanLoadMore" || status === "LoadingMore") && (
        <div className="flex justify-center">
          <Button variant="secondary" disabled={status === "LoadingMore"} onClick={() => loadMore(PAGE_SIZE)}>
            Load more
          </Button>
        </div>
      )}
    </section>
  );
}

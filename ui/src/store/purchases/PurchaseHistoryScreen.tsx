import { usePaginatedQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { ListTable } from "../../core/ui/gameList/ListTable";
import { LoadMoreButton } from "../../core/ui/gameList/LoadMoreButton";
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
        <ListTable label="Purchases" columnsClass={PURCHASE_COLUMNS} columns={["Date", "Game", "Price", "Platforms"]}>
          {loading
            ? PLACEHOLDERS.map((key) => <PurchaseRowPlaceholder key={key} />)
            : purchases.map((purchase) => <PurchaseRow key={purchase.orderId} purchase={purchase} />)}
        </ListTable>
      )}
      <LoadMoreButton status={status} loadMore={loadMore} pageSize={PAGE_SIZE} />
    </section>
  );
}

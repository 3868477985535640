import { useConvex } from "convex/react";
import { useMemo } from "react";
import { sessionStore } from "../../core/session/sessionStore";
import { emptyPage, type PointsSummary, type TransactionPage } from "./pointsRecords";
import { pointsSource, readPointsSummary, readTransactionPage, type PointsSource } from "./pointsReads";
import { useLatestRead } from "./useLatestRead";

function usePointsSource(): PointsSource {
  const client = useConvex();
  return useMemo(() => pointsSource(client), [client]);
}

/** The signed-in user's points summary, read when the page opens and whenever the session changes. */
export function usePointsSummary(): { summary: PointsSummary | null; isLoading: boolean } {
  const source = usePointsSource();
  const sessionToken = sessionStore((state) => state.sessionToken);
  const { value, isLoading } = useLatestRead(() => readPointsSummary(source, sessionToken), sessionToken ?? "", null);
  return { summary: value, isLoading };
}

/** One page of the user's points history, read again when the session or the page changes. */
export function usePointsTransactions(page: number, limit: number): { transactions: TransactionPage; isLoading: boolean } {
  const source = usePointsSource();
  const sessionToken = sessionStore((state) => state.sessionToken);
  const { value, isLoading } = useLatestRead(
    () => readTransactionPage(source, sessionToken, page, limit),
    `${sessionToken ?? ""}|${page}|${limit}`,
    emptyPage(page, limit),
  );
  return { transactions: value, isLoading };
}

import { useSearchParams } from "react-router";
import { PointsBalanceCard } from "./PointsBalanceCard";
import { pageParams } from "./pointsRecords";
import { PointsTable } from "./PointsTable";
import { usePointsSummary, usePointsTransactions } from "./usePoints";

/** "/account/points": the available Talvo Points and their history (page and size from the address). */
export function PointsPage() {
  const [search] = useSearchParams();
  const { page, limit } = pageParams(search);
  const { summary, isLoading: summaryLoading } = usePointsSummary();
  const { transactions, isLoading } = usePointsTransactions(page, limit);

  return (
    <div className="space-y-6">
      <header>
        <h1 className="text-3xl font-bold tracking-tight">My Talvo Points</h1>
        <p className="text-muted mt-2">Check your Talvo Points balance and review your transaction history.</p>
        <p className="text-muted mt-4 text-sm leading-relaxed">
          Talvo Points are the in-platform currency used within the Talvo Ecosystem and can be earned through various
          activities and redeemed for services or items available on the platform. You can earn upto 200,000 Talvo
          Point and if you exceed this limit, further point accumulation will be restricted. Currently, Talvo Point can
          be earned through reward activities only; charging and spending features will be supported in the future.
        </p>
      </header>
      {!summaryLoading && summary && <PointsBalanceCard summary={summary} />}
      <PointsTable transactions={transactions} isLoading={isLoading} />
    </div>
  );
}

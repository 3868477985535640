import { formatTransactionDate, signedAmount, type TransactionPage } from "./pointsRecords";

const COLUMNS = [
  { title: "Transaction Date", width: "20%" },
  { title: "Service Name", width: "15%" },
  { title: "Transaction Details", width: "45%" },
  { title: "Points", width: "10%" },
  { title: "Type", width: "10%" },
] as const;

export function PointsTable({ transactions, isLoading }: { transactions: TransactionPage; isLoading: boolean }) {
  if (isLoading) return <p className="text-muted py-8 text-center text-sm">Loading ...</p>;
  return (
    <section className="grid gap-3">
      <p className="text-sm" data-testid="points-total">
        Total {transactions.total} transactions found.
      </p>
      <div className="surface overflow-x-auto">
        <table className="w-full table-fixed text-sm" data-testid="points-table">
          <colgroup>
            {COLUMNS.map((column) => (
              <col key={column.title} style={{ width: column.width }} />
            ))}
          </colgroup>
          <thead className="text-muted border-b border-zinc-200 text-left text-xs dark:border-white/10">
            <tr>
              {COLUMNS.map((column) => (
                <th key={column.title} scope="col" className="px-4 py-3 font-medium">
                  {column.title}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {transactions.data.length === 0 ? (
              <tr>
                <td colSpan={COLUMNS.length} className="text-muted px-4 py-10 text-center">
                  No Transactions found
                </td>
              </tr>
            ) : (
              transactions.data.map((transaction) => (
                <tr key={transaction.id} className="border-b border-zinc-100 last:border-0 dark:border-white/5">
                  <td className="px-4 py-3">{formatTransactionDate(transaction.createdAt)}</td>
                  <td className="px-4 py-3">{transaction.serviceName}</td>
                  <td className="px-4 py-3">{transaction.description}</td>
                  <td className="px-4 py-3 font-semibold tabular-nums">{signedAmount(transaction)}</td>
                  <td className="text-muted px-4 py-3">{transaction.type}</td>
                </tr>
              ))
            )}
          </tbody>
        </table>
      </div>
    </section>
  );
}

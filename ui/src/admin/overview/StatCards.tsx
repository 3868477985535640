import { formatRevenue } from "../shared/adminFormat";
import type { AdminStats } from "../shared/adminTypes";

function Card({ title, value, note }: { title: string; value: string | number; note?: string }) {
  return (
    <section className="surface p-5">
      <h2 className="text-muted text-sm font-medium">{title}</h2>
      <p className="mt-2 text-2xl font-bold">{value}</p>
      {note && <p className="text-muted mt-1 text-xs">{note}</p>}
    </section>
  );
}

/** The platform's counts; four placeholders until they arrive. */
export function StatCards({ stats }: { stats: AdminStats | undefined }) {
  if (!stats) {
    return (
      <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
        {[0, 1, 2, 3].map((index) => (
          <div key={index} aria-label="Loading" className="surface h-28 animate-pulse" />
        ))}
      </div>
    );
  }
  const { games, revenue, users } = stats;
  return (
    <div className="space-y-4">
      <div className="grid gap-4 sm:grid-cols-2 lg:grid-cols-4">
        <Card title="Live games" value={games.approved} note={`${games.total} total`} />
        <Card title="Total revenue" value={formatRevenue(revenue.total)} note={`${revenue.sales} sales`} />
        <Card title="Users" value={users.total} />
        <Card title="Developers" value={users.developers} />
      </div>
      <dl className="grid grid-cols-3 gap-4">
        {[
          { label: "In review", count: games.pending_review },
          { label: "Draft", count: games.draft },
          { label: "Rejected", count: games.rejected },
        ].map(({ label, count }) => (
          <div key={label} className="surface flex items-baseline justify-between px-5 py-3">
            <dt className="text-muted text-sm">{label}</dt>
            <dd className="text-lg font-semibold">{count}</dd>
          </div>
        ))}
      </dl>
    </div>
  );
}

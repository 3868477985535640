import { Info } from "lucide-react";
import { useState } from "react";
import { availablePoints, formatPoints, type PointsSummary } from "./pointsRecords";

export function PointsBalanceCard({ summary }: { summary: PointsSummary }) {
  // What the information should explain is not decided yet; the button only remembers its state.
  const [infoOpen, setInfoOpen] = useState(false);
  return (
    <section className="surface flex items-center justify-between gap-4 p-6" data-testid="points-balance">
      <div className="flex items-center gap-2 text-sm font-medium">
        Available Talvo Point
        <button
          type="button"
          aria-label="About Talvo Points"
          aria-pressed={infoOpen}
          onClick={() => setInfoOpen((open) => !open)}
          className="text-muted rounded-full p-0.5 hover:text-zinc-900 dark:hover:text-white"
        >
          <Info className="size-4" />
        </button>
      </div>
      <div className="flex items-center gap-2">
        <img src="/assets/cp-icon.png" alt="" className="size-8" />
        <span className="text-3xl font-bold tabular-nums" data-testid="points-available">
          {formatPoints(availablePoints(summary))}
        </span>
      </div>
    </section>
  );
}

import { useState } from "react";
import { formatCompact, formatUsdTotal, weiToToken } from "../format/amounts";
import { PillTabs } from "../shared/PillTabs";
import { usdOf, useTalvoPrice } from "../shared/useTalvoPrice";
import { marketplace } from "../service/marketplaceClient";
import { useServiceRead } from "../service/useServiceRead";

type Period = "24h" | "7d";

const PERIODS = [
  ["24h", "24h"],
  ["7d", "7d"],
] as const;

/** "NFT Sales" and "Volume" over the last 24 hours or 7 days. */
export function SaleStatsCards() {
  const [period, setPeriod] = useState<Period>("24h");
  const stats = useServiceRead("stats", (signal) => marketplace.saleStats(signal));
  const price = useTalvoPrice();
  const data = stats.status === "done" ? stats.data : undefined;
  const count = period === "24h" ? data?.nftSaleCount24 : data?.nftSaleCount168;
  const volumeWei = period === "24h" ? data?.nftSaleVolume24 : data?.nftSaleVolume168;
  const volume = volumeWei === undefined ? null : weiToToken(volumeWei);
  const usd = volume === null ? null : usdOf(volume, price);

  return (
    <section className="space-y-3">
      <PillTabs label="Period" options={PERIODS} value={period} onChange={setPeriod} />
      <div className="grid gap-4 sm:grid-cols-2">
        <div className="surface p-4" data-testid="stat-sales">
          <p className="text-muted text-sm">NFT Sales</p>
          <p className="text-2xl font-semibold">{typeof count === "number" ? formatCompact(count) : "—"}</p>
          <p className="text-muted text-xs">Transactions</p>
        </div>
        <div className="surface p-4" data-testid="stat-volume">
          <p className="text-muted text-sm">Volume</p>
          <p className="text-2xl font-semibold">{volume === null ? "—" : `${formatCompact(volume)} TALVO`}</p>
          {usd !== null && <p className="text-muted text-xs">≈ {formatUsdTotal(usd)}</p>}
        </div>
      </div>
    </section>
  );
}

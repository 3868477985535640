import { useState } from "react";
import { Link } from "react-router";
import { formatTokenAmount, weiToToken } from "../format/amounts";
import { NftImage } from "../shared/NftImage";
import { PillTabs } from "../shared/PillTabs";
import { marketplace } from "../service/marketplaceClient";
import type { Auction } from "../service/types";
import { useServiceRead } from "../service/useServiceRead";

type Tab = "highest" | "popular";

const TABS = [
  ["highest", "Highest Bid "],
  ["popular", "Popular"],
] as const;

/** Both lists load together; a failure of one leaves only that list empty. */
async function loadBoth(signal: AbortSignal): Promise<Record<Tab, Auction[]>> {
  const [highest, popular] = await Promise.all([
    marketplace.weeklyTop(signal).catch(() => [] as Auction[]),
    marketplace.popularTop(signal).catch(() => [] as Auction[]),
  ]);
  return { highest, popular };
}

/** "Weekly Top NFTs" by highest bid or by popularity. */
export function WeeklyTop() {
  const [tab, setTab] = useState<Tab>("highest");
  const lists = useServiceRead("weekly-top", loadBoth);
  const list = lists.status === "done" ? lists.data[tab] : [];
  return (
    <section className="space-y-3">
      <div className="flex items-center justify-between">
        <h2 className="text-xl font-semibold">Weekly Top NFTs</h2>
        <PillTabs label="Weekly top" options={TABS} value={tab} onChange={setTab} />
      </div>
      {lists.status === "loading" ? (
        <div className="grid grid-cols-2 gap-3 sm:grid-cols-5">
          {Array.from({ length: 5 }, (_, index) => (
            <div key={index} className="aspect-[3/4] animate-pulse rounded-xl bg-zinc-200 dark:bg-white/10" />
          ))}
        </div>
      ) : list.length === 0 ? (
        <p className="text-muted">No data available</p>
      ) : (
        <ol className="grid grid-cols-2 gap-3 sm:grid-cols-5" data-testid="weekly-top">
          {list.map((auction, index) => {
            const highest = weiToToken(auction.highestBid);
            return (
              <li key={String(auction.auctionIdx)}>
                <Link to={`/marketplace/market/${auction.auctionIdx}`} className="surface block p-2">
                  <NftImage src={auction.nft?.image} alt={auction.nft?.name ?? ""} className="aspect-square w-full rounded-lg" />
                  <p className="mt-2 text-xs font-semibold">#{index + 1}</p>
                  {tab === "popular" && <p className="text-muted text-xs">{auction.bidders ?? 0} bidders</p>}
                  <p className="text-muted truncate text-xs">{auction.nft?.collection?.name ?? auction.collection?.name ?? "—"}</p>
                  <p className="truncate text-sm font-medium">{auction.nft?.name ?? `#${auction.tokenId}`}</p>
                  <p className="text-sm">{highest > 0 ? formatTokenAmount(highest, 2) : "—"} TALVO</p>
                </Link>
              </li>
            );
          })}
        </ol>
      )}
    </section>
  );
}

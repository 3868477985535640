// "/marketplace/market": statistics, the token price, the weekly top and every running auction.
import { useDisplayedWallet } from "../../core/layout/useDisplayedWallet";
import { MarketplaceNav } from "../shared/MarketplaceNav";
import { PageButtons } from "../shared/PageButtons";
import { TokenPriceCard } from "../shared/TokenPriceCard";
import { useQueryPage } from "../shared/useQueryPage";
import { useTalvoPrice } from "../shared/useTalvoPrice";
import { marketplace } from "../service/marketplaceClient";
import { useServiceRead } from "../service/useServiceRead";
import { AuctionCard } from "./AuctionCard";
import { SaleStatsCards } from "./SaleStatsCards";
import { WeeklyTop } from "./WeeklyTop";

const PAGE_SIZE = 12;

export function MarketListingScreen() {
  const [page, setPage] = useQueryPage();
  const wallet = useDisplayedWallet();
  const price = useTalvoPrice();
  const running = useServiceRead(`running:${page}`, (signal) => marketplace.runningAuctions(page, PAGE_SIZE, signal));
  const auctions = running.status === "done" ? (running.data.auctions ?? []) : [];
  const last = running.status === "done" ? Math.max(1, Math.ceil((running.data.auctionCount ?? 0) / PAGE_SIZE)) : 1;
  const pages = <PageButtons page={page} last={last} onPage={setPage} />;

  return (
    <div className="mx-auto max-w-6xl space-y-8 px-4 py-8">
      <MarketplaceNav />
      <div className="grid gap-4 md:grid-cols-[1fr_auto]">
        <SaleStatsCards />
        <TokenPriceCard />
      </div>
      <WeeklyTop />
      <section className="space-y-4">
        <h2 className="text-xl font-semibold">On Market</h2>
        {pages}
        {running.status === "loading" ? (
          <div className="grid grid-cols-2 gap-4 md:grid-cols-4">
            {Array.from({ length: PAGE_SIZE }, (_, index) => (
              <div key={index} className="aspect-[3/4] animate-pulse rounded-xl bg-zinc-200 dark:bg-white/10" />
            ))}
          </div>
        ) : auctions.length === 0 ? (
          <p className="text-muted">No NFTs listed on the marketplace.</p>
        ) : (
          <div className="grid grid-cols-2 gap-4 md:grid-cols-4">
            {auctions.map((auction) => (
              <AuctionCard key={String(auction.auctionIdx)} auction={auction} wallet={wallet} price={price} />
            ))}
          </div>
        )}
        {pages}
      </section>
    </div>
  );
}

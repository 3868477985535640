// "/marketplace": the marketplace's landing page.
import { Link } from "react-router";
import { MarketplaceNav } from "../shared/MarketplaceNav";
import { TokenPriceCard } from "../shared/TokenPriceCard";
import { WeeklyTop } from "../market/WeeklyTop";

export function MarketplaceHomeScreen() {
  return (
    <div className="mx-auto max-w-6xl space-y-12 px-4 py-8">
      <section className="relative overflow-hidden rounded-3xl bg-gradient-to-br from-brand-600/30 via-fuchsia-500/20 to-transparent p-8 md:p-12">
        <div className="animate-pulse absolute -top-24 -right-24 size-72 rounded-full bg-brand-500/20 blur-3xl" aria-hidden />
        <h1 className="relative max-w-2xl text-4xl font-bold tracking-tight">Where Digital Assets Come to Life, Trade, and Thrive</h1>
        <p className="text-muted relative mt-4 max-w-xl">Discover unique creations, engage in competitive bidding, and unlock the true value of NFTs</p>
        <p className="text-muted relative max-w-xl">All in one trusted platform built for the future of digital commerce.</p>
        <div className="relative mt-6 max-w-xs">
          <TokenPriceCard />
        </div>
      </section>
      <MarketplaceNav />
      <section className="space-y-4">
        <h2 className="text-2xl font-semibold">Discover, Sell, and Collect NFTs</h2>
        <p className="text-muted max-w-3xl">
          Discover, Trade, and Collect NFTs in a secure and seamless marketplace built for creators, collectors, and digital enthusiasts. Explore
          exclusive collections, connect with a global community, and own unique digital assets powered by blockchain technology.
        </p>
        <WeeklyTop />
        <Link to="/marketplace/market" className="bg-brand-600 inline-flex rounded-xl px-5 py-3 font-medium text-white">
          Explore Marketplace
        </Link>
      </section>
      <section className="space-y-4">
        <h2 className="text-2xl font-semibold">Limited Drops. Unlimited Possibilities.</h2>
        <p className="text-muted max-w-3xl">
          Be first to collect limited releases from the platform&apos;s projects: land, passes and in-game items, each sold once at a fixed price.
        </p>
        <Link to="/marketplace/drops" className="bg-brand-600 inline-flex rounded-xl px-5 py-3 font-medium text-white">
          Explore Drops
        </Link>
      </section>
    </div>
  );
}

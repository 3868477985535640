import { motion } from "motion/react";
import { exchangeListings, type ExchangeListing } from "../../core/config/exchangeListings";
import { ExternalLink } from "../../core/host/ExternalLink";

/** Cards appear one after another, this many seconds apart. */
const FADE_IN_STEP_S = 0.07;

/** "/exchange": where the platform token can be bought, each card opening the exchange outside the app. */
export function ExchangePage({ listings = exchangeListings }: { listings?: readonly ExchangeListing[] }) {
  return (
    <div className="mx-auto max-w-5xl space-y-8 px-4 py-10">
      <header className="text-center">
        <h1 className="text-3xl font-bold tracking-tight">Talvo on Exchange</h1>
        <p className="text-muted mx-auto mt-3 max-w-2xl">
          Purchase TALVO tokens on your preferred exchange and join the ecosystem powering the TALVO World platform.
        </p>
      </header>
      <ul className="grid gap-4 sm:grid-cols-2 lg:grid-cols-3">
        {listings.map((listing, index) => (
          <motion.li
            key={listing.id}
            initial={{ opacity: 0, y: 12 }}
            animate={{ opacity: 1, y: 0 }}
            transition={{ delay: index * FADE_IN_STEP_S, duration: 0.3 }}
          >
            <ExternalLink
              href={listing.url}
              data-testid="exchange-card"
              className="surface flex items-center gap-4 p-5 transition-colors hover:border-brand-500"
            >
              <img src={listing.imageUrl} alt="" className="size-12 rounded-xl" />
              <span className="font-semibold">{listing.name || "Unknown Exchange"}</span>
            </ExternalLink>
          </motion.li>
        ))}
      </ul>
    </div>
  );
}

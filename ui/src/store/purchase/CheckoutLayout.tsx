import type { ReactNode } from "react";
import { GameThumbnail } from "./GameThumbnail";
import { PurchaseBuyer } from "./PurchaseBuyer";
import { PurchaseNotes } from "./PurchaseNotes";

interface CheckoutLayoutProps {
  game: { title: string; thumbnailUrl?: string | null };
  /** Shown under the game's title. */
  price: ReactNode;
  /** The rows of the order summary. */
  summary: ReactNode;
  /** The payment column, below the buyer. */
  children: ReactNode;
}

/** A checkout dialog's body: the game and its totals beside the buyer and the payment, the notes below. */
export function CheckoutLayout({ game, price, summary, children }: CheckoutLayoutProps) {
  return (
    <>
      <div className="grid gap-6 md:grid-cols-2">
        <section className="grid content-start gap-4">
          <div className="flex gap-4">
            <GameThumbnail thumbnailUrl={game.thumbnailUrl} title={game.title} />
            <div>
              <h3 className="text-lg font-semibold">{game.title}</h3>
              {price}
            </div>
          </div>
          <dl className="grid gap-2 rounded-xl bg-zinc-50 p-4 text-sm dark:bg-white/5">{summary}</dl>
        </section>

        <section className="grid content-start gap-4">
          <PurchaseBuyer />
          <h3 className="font-semibold">Payment Detail</h3>
          {children}
        </section>
      </div>
      <PurchaseNotes />
    </>
  );
}

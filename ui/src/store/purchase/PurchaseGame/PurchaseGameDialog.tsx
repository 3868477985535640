import { CreditCard } from "lucide-react";
import { useState } from "react";
import { modalStore } from "../../../core/modals/modalStore";
import { useModalParams } from "../../../core/modals/useModal";
import { sessionStore } from "../../../core/session/sessionStore";
import { Button } from "../../../core/ui/Button";
import { Modal } from "../../../core/ui/Modal";
import { formatPrice } from "../../../launcher/format/formatters";
import { discountPercent } from "../../../launcher/gamePage/PriceBlock";
import { CheckoutLayout } from "../CheckoutLayout";
import { useGameForPurchase } from "../gameForPurchase";
import { useCloseWhenNothingToShow } from "../useCloseWhenNothingToShow";
import {
  CARD_PAYMENT_METHODS,
  cardAmounts,
  DEFAULT_CARD_PAYMENT_METHOD,
  formatCents,
  notImplementedMessage,
  type CardPaymentMethod,
} from "./cardPayment";

/** "PurchaseGame": the card-payment front for a paid game. No payment provider is connected yet. */
export function PurchaseGameDialog() {
  const { gameId } = useModalParams<{ gameId: string }>("PurchaseGame");
  const signedIn = sessionStore((state) => state.isAuthenticated);
  const game = useGameForPurchase(gameId);
  const close = modalStore((state) => state.onClose);
  const [method, setMethod] = useState<CardPaymentMethod>(DEFAULT_CARD_PAYMENT_METHOD);
  const [message, setMessage] = useState<string | null>(null);
  const sessionKnown = sessionStore((state) => state.isInitialized);
  useCloseWhenNothingToShow((sessionKnown && !signedIn) || game === null || (game !== undefined && !(game.price > 0)));
  if (!signedIn || !game || !(game.price > 0)) return null;

  const amounts = cardAmounts(game.price);
  const onSale = typeof game.originalPrice === "number" && game.price < game.originalPrice;

  return (
    <Modal open onClose={close} title="Checkout" hideTitle className="md:max-w-3xl">
      <CheckoutLayout
        game={game}
        price={
          onSale ? (
            <p className="mt-1 flex flex-wrap items-center gap-2">
              <span className="rounded-md bg-emerald-600 px-1.5 py-0.5 text-xs font-bold text-white">
                −{discountPercent(game.price, game.originalPrice as number)}%
              </span>
              <span className="text-muted text-sm line-through">{formatPrice(game.originalPrice as number)}</span>
              <span className="font-semibold">{formatPrice(game.price)}</span>
            </p>
          ) : (
            <p className="mt-1 font-semibold">{formatPrice(game.price)}</p>
          )
        }
        summary={
          <>
            <div className="flex justify-between">
              <dt>Subtotal</dt>
              <dd>{formatCents(amounts.subtotal)}</dd>
            </div>
            <div className="text-muted flex justify-between">
              <dt>VAT included (10%)</dt>
              <dd>{formatCents(amounts.vat)}</dd>
            </div>
            <div className="flex justify-between border-t border-zinc-200 pt-2 text-base font-semibold dark:border-white/10">
              <dt>Total</dt>
              <dd data-testid="card-total">{formatCents(amounts.total)}</dd>
            </div>
          </>
        }
      >
        <div role="radiogroup" aria-label="Payment method" className="grid gap-2">
          {CARD_PAYMENT_METHODS.map((option) => (
            <button
              key={option.id}
              type="button"
              role="radio"
              aria-checked={option.id === method}
              onClick={() => setMethod(option.id)}
              className="flex items-center gap-3 rounded-xl border border-zinc-200 px-4 py-2.5 text-left text-sm font-medium aria-checked:border-brand-500 aria-checked:bg-brand-50 dark:border-white/10 dark:aria-checked:bg-brand-900/30"
            >
              {option.id === "card" && <CreditCard className="size-4" />}
              {option.label}
            </button>
          ))}
        </div>
        {message && (
          <p role="status" className="rounded-xl bg-amber-50 p-3 text-sm text-amber-800 dark:bg-amber-500/10 dark:text-amber-300">
            {message}
          </p>
        )}
        <Button size="lg" onClick={() => setMessage(notImplementedMessage(game.title, method))}>
          Pay Now
        </Button>
      </CheckoutLayout>
    </Modal>
  );
}

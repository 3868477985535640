import { Coins } from "lucide-react";
import { useMemo } from "react";
import { useDisplayedWallet } from "../../../core/layout/useDisplayedWallet";
import { modalStore } from "../../../core/modals/modalStore";
import { useModalParams } from "../../../core/modals/useModal";
import { sessionStore } from "../../../core/session/sessionStore";
import { Button } from "../../../core/ui/Button";
import { Modal } from "../../../core/ui/Modal";
import { Spinner } from "../../../core/ui/Spinner";
import { FieldError } from "../../../core/ui/TextField";
import { formatUpTo } from "../../chain/amounts";
import { networkConfig } from "../../chain/networkConfig";
import { useTokenPrice } from "../../chain/TokenTable/useTokenPrice";
import { useWalletBalances } from "../../chain/useWalletBalances";
import { CheckoutLayout } from "../CheckoutLayout";
import { useGameForPurchase, type GameForPurchase } from "../gameForPurchase";
import { shortenLong } from "../shortenLong";
import { useCloseWhenNothingToShow } from "../useCloseWhenNothingToShow";
import { LockedPanel } from "./LockedPanel";
import type { TalvoPaymentInput } from "./payWithTalvo";
import { PurchaseSuccess } from "./PurchaseSuccess";
import { isBalanceShort } from "./talvoBalance";
import { canPay, isStepRunning, payButtonLabel } from "./talvoPurchaseState";
import { useTalvoPurchase } from "./useTalvoPurchase";
import { useTokenDecimals } from "./useTokenDecimals";
import { WalletNotice } from "./WalletNotice";

/** "PurchaseWithTalvo": pays a game's TALVO price from the user's wallet. */
export function PurchaseWithTalvoDialog() {
  const { gameId } = useModalParams<{ gameId: string }>("PurchaseWithTalvo");
  const signedIn = sessionStore((state) => state.isAuthenticated);
  const game = useGameForPurchase(gameId);
  const close = modalStore((state) => state.onClose);
  const sessionKnown = sessionStore((state) => state.isInitialized);
  useCloseWhenNothingToShow((sessionKnown && !signedIn) || game === null);
  if (!signedIn || !game) return null;
  if (!game.talvoPrice) {
    return (
      <Modal open onClose={close} title="TALVO Purchase Unavailable">
        <p className="text-muted mt-3 text-sm">
          This game cannot be purchased with TALVO tokens at this time. Please use an alternative payment method.
        </p>
      </Modal>
    );
  }
  return <TalvoPayment game={{ ...game, talvoPrice: game.talvoPrice }} onClose={close} />;
}

function TalvoPayment({ game, onClose }: { game: GameForPurchase & { talvoPrice: number }; onClose: () => void }) {
  const walletAddress = useDisplayedWallet();
  const { balances, refresh } = useWalletBalances(walletAddress);
  const decimals = useTokenDecimals();
  const usdPrice = useTokenPrice("TALVO");
  const usdEstimate = typeof usdPrice === "number" ? game.talvoPrice * usdPrice : undefined;

  const input = useMemo<TalvoPaymentInput | null>(
    () =>
      walletAddress
        ? {
            gameId: game._id,
            walletAddress,
            tokenAddress: networkConfig.talvoTokenAddress,
            chainId: Number(networkConfig.polygonChainId),
            talvoPrice: game.talvoPrice,
            decimals,
            ...(usdEstimate !== undefined ? { usdEstimate } : {}),
          }
        : null,
    [walletAddress, game._id, game.talvoPrice, decimals, usdEstimate],
  );
  const { state, pay, unlockAndPay, cancelUnlock } = useTalvoPurchase(input, () => void refresh());

  const running = isStepRunning(state.phase);
  const insufficient = isBalanceShort(balances?.exact.TALVO ?? null, game.talvoPrice);
  const enabled = canPay(state, { walletConnected: walletAddress !== null, insufficientBalance: insufficient });
  const button = payButtonLabel(state);

  return (
    <Modal open onClose={() => !running && onClose()} hideClose={running} title="Buy with TALVO" hideTitle className="md:max-w-3xl">
      <CheckoutLayout
        game={game}
        price={<p className="mt-1 font-semibold">{game.talvoPrice} TALVO</p>}
        summary={
          <>
            <div className="flex justify-between text-base font-semibold">
              <dt>Total</dt>
              <dd data-testid="talvo-total">{game.talvoPrice} TALVO</dd>
            </div>
            {usdEstimate !== undefined && (
              <div className="text-muted flex justify-between">
                <dt>Estimated value</dt>
                <dd>≈ ${usdEstimate.toFixed(2)} USD</dd>
              </div>
            )}
          </>
        }
      >
        {state.phase === "success" && state.sent ? (
          <PurchaseSuccess title={game.title} txHash={state.sent.txHash} onDone={onClose} />
        ) : (
          <>
            {walletAddress ? (
              <dl className="grid gap-1 rounded-xl border border-zinc-200 p-3 text-sm dark:border-white/10">
                <div className="flex justify-between gap-3">
                  <dt className="flex items-center gap-2 font-mono" title={walletAddress}>
                    <Coins className="size-4" />
                    {shortenLong(walletAddress)}
                  </dt>
                </div>
                <div className="flex justify-between gap-3">
                  <dt className="text-muted">Balance</dt>
                  <dd data-testid="talvo-balance">{balances ? `${formatUpTo(balances.talvo, 4)} TALVO` : "—"}</dd>
                </div>
              </dl>
            ) : (
              <WalletNotice />
            )}
            {insufficient && (
              <p role="alert" className="text-sm text-amber-700 dark:text-amber-400">
                Insufficient TALVO balance. You need {game.talvoPrice} TALVO to complete this purchase.
              </p>
            )}
            {state.phase === "locked" ? (
              <LockedPanel
                unlocking={state.unlocking}
                error={state.unlockError}
                onUnlock={unlockAndPay}
                onCancel={cancelUnlock}
              />
            ) : (
              <>
                <FieldError message={state.phase === "error" ? (state.error ?? undefined) : undefined} />
                <Button size="lg" disabled={!enabled} onClick={() => void pay()} data-testid="talvo-pay">
                  {button.busy && <Spinner className="size-4 text-current" />}
                  {button.text}
                </Button>
              </>
            )}
          </>
        )}
      </CheckoutLayout>
    </Modal>
  );
}

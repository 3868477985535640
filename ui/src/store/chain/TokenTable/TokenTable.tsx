import { Send } from "lucide-react";
import { useDisplayedWallet } from "../../../core/layout/useDisplayedWallet";
import { modalStore } from "../../../core/modals/modalStore";
import { sessionStore } from "../../../core/session/sessionStore";
import { Button } from "../../../core/ui/Button";
import { useWalletStoreLoaded } from "../../../launcher/wallet/useWalletStoreLoaded";
import { amountAsNumber } from "../balances";
import { TOKEN_LIST, type TokenSymbol } from "../tokenList";
import { useWalletBalances } from "../useWalletBalances";
import { tokenRowCells } from "./tokenRowCells";
import { useTokenPrice } from "./useTokenPrice";

const COLUMNS = ["Asset", "Price", "Balance", "Value", "Actions"];
const CELL = "px-4 py-3";

function Placeholder() {
  return <span data-testid="cell-loading" className="inline-block h-4 w-16 animate-pulse rounded bg-zinc-200 dark:bg-white/10" />;
}

/** The wallet's tokens with price, balance and value; each row can be sent. */
export function TokenTable() {
  const sessionReady = sessionStore((state) => state.isInitialized);
  const storeLoaded = useWalletStoreLoaded();
  const address = useDisplayedWallet();
  const { balances, error } = useWalletBalances(address);
  const prices: Record<TokenSymbol, number | null | undefined> = {
    POL: useTokenPrice("POL"),
    TALVO: useTokenPrice("TALVO"),
  };
  const loading = !sessionReady || !storeLoaded;

  if (!loading && !address) {
    return <p className="surface text-muted p-6 text-center text-sm">Connect your wallet to view token balances.</p>;
  }

  return (
    <section className="space-y-3">
      <div className="surface overflow-x-auto">
        <table className="w-full min-w-[36rem] text-sm">
          <thead>
            <tr className="text-muted border-b border-zinc-200/70 text-left text-xs tracking-wide uppercase dark:border-white/10">
              {COLUMNS.map((column) => (
                <th key={column} scope="col" className={CELL}>
                  {column}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {TOKEN_LIST.map((token) => {
              const balance = balances ? amountAsNumber(balances.exact[token.symbol]) : undefined;
              const cells = tokenRowCells(balance, prices[token.symbol]);
              const balanceKnown = !loading && balances !== null;
              return (
                <tr key={token.symbol} data-token={token.symbol} className="border-b border-zinc-200/70 last:border-0 dark:border-white/10">
                  <th scope="row" className={`${CELL} text-left`}>
                    {loading ? (
                      <Placeholder />
                    ) : (
                      <span className="flex items-center gap-2 font-semibold">
                        <img src={token.icon} alt="" className="size-6 rounded-full" />
                        {token.symbol}
                      </span>
                    )}
                  </th>
                  <td className={CELL}>{loading || prices[token.symbol] === undefined ? <Placeholder /> : cells.price}</td>
                  <td className={CELL} data-testid={`balance-${token.symbol}`}>
                    {balanceKnown ? cells.balance : <Placeholder />}
                  </td>
                  <td className={CELL}>{balanceKnown && prices[token.symbol] !== undefined ? cells.value : <Placeholder />}</td>
                  <td className={CELL}>
                    {loading ? (
                      <Placeholder />
                    ) : (
                      <Button size="sm" variant="outline" onClick={() => modalStore.getState().onOpen("SendToken", { token: token.symbol })}>
                        <Send className="size-4" />
                        Send
                      </Button>
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
      {error && (
        <p role="alert" className="text-sm text-red-600 dark:text-red-400">
          {error}
        </p>
      )}
      <p className="text-muted text-xs">
        Token balances are fetched directly from the blockchain and may take a moment to reflect recent transactions.
        Token prices are updated every 12 hours and may not reflect the current market rate at the time of viewing. The
        USD values shown are estimates only and do not constitute financial advice.
      </p>
    </section>
  );
}

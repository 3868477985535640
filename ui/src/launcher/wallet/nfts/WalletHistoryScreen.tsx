// "/account/wallet/history": the user's NFT trades, a page at a time.
import { useSearchParams } from "react-router";
import { explorerTransactionUrl } from "../../../core/config/environment";
import { ExternalLink } from "../../../core/host/ExternalLink";
import { useDisplayedWallet } from "../../../core/layout/useDisplayedWallet";
import { shortenAddress } from "../../../core/ui/shortenAddress";
import { formatTokenAmount, sameAddress, weiToToken } from "../../../marketplace/format/amounts";
import { pageFromQuery } from "../../../marketplace/format/pageButtons";
import { AddressLink } from "../../../marketplace/shared/AddressLink";
import { shortDate } from "../../../marketplace/shared/dates";
import { NftImage } from "../../../marketplace/shared/NftImage";
import { PageButtons } from "../../../marketplace/shared/PageButtons";
import { marketplace } from "../../../marketplace/service/marketplaceClient";
import type { Trade } from "../../../marketplace/service/types";
import { useServiceRead } from "../../../marketplace/service/useServiceRead";

const DEFAULT_LIMIT = 12;

export function WalletHistoryScreen() {
  const wallet = useDisplayedWallet();
  const [params, setParams] = useSearchParams();
  const page = pageFromQuery(params.get("page"));
  const limit = pageFromQuery(params.get("limit") ?? String(DEFAULT_LIMIT));
  const read = useServiceRead(wallet ? `history:${wallet}:${page}:${limit}` : null, (signal) => marketplace.tradeHistory(wallet!, page, limit, signal));
  const trades = read.status === "done" ? (read.data.histories ?? []) : [];
  const last = read.status === "done" ? Math.max(1, Math.ceil((read.data.historyCount ?? 0) / limit)) : 1;

  return (
    <div className="space-y-6">
      <header>
        <h1 className="text-3xl font-bold tracking-tight">Transaction History</h1>
        <p className="text-muted mt-2">Your NFT trade activity on-chain</p>
      </header>
      {wallet && read.status === "loading" ? (
        <div className="space-y-3">
          {Array.from({ length: 6 }, (_, index) => (
            <div key={index} className="h-20 animate-pulse rounded-xl bg-zinc-200 dark:bg-white/10" />
          ))}
        </div>
      ) : trades.length === 0 ? (
        <div className="surface p-8 text-center">
          <p className="font-semibold">No transactions yet</p>
          <p className="text-muted text-sm">Your NFT trades will appear here once you buy or sell.</p>
        </div>
      ) : (
        <>
          <ul className="space-y-3" data-testid="trade-history">
            {trades.map((trade) => (
              <TradeRow key={trade.txHash} trade={trade} wallet={wallet!} />
            ))}
          </ul>
          <PageButtons page={page} last={last} onPage={(next) => setParams({ page: String(next), limit: String(limit) })} />
        </>
      )}
    </div>
  );
}

function PartyLink({ address, wallet }: { address: string; wallet: string }) {
  if (sameAddress(address, wallet)) return <span className="font-medium">You</span>;
  return <AddressLink address={address} />;
}

function TradeRow({ trade, wallet }: { trade: Trade; wallet: string }) {
  const sold = sameAddress(trade.from, wallet);
  return (
    <li className="surface flex flex-wrap items-center gap-4 p-3" data-testid="trade-row">
      <NftImage src={trade.nft?.image} alt={trade.nft?.name ?? ""} className="size-14 rounded-lg" />
      <div className="min-w-40 flex-1">
        <p className="font-semibold">
          {trade.nft?.name ?? "—"}{" "}
          <span className={sold ? "rounded bg-amber-600 px-1.5 text-xs text-white" : "rounded bg-emerald-600 px-1.5 text-xs text-white"}>{sold ? "Sell" : "Buy"}</span>
        </p>
        <p className="text-muted text-xs">
          {trade.collection?.name ?? "Unknown collection"} · #{trade.nft?.tokenId ?? "—"}
        </p>
      </div>
      <p className="font-medium">{formatTokenAmount(weiToToken(trade.price), 4)} TALVO</p>
      <p className="text-muted text-sm">{shortDate(trade.createdAt)}</p>
      <p className="text-sm">
        From <PartyLink address={trade.from} wallet={wallet} /> To <PartyLink address={trade.to} wallet={wallet} />
      </p>
      <ExternalLink href={explorerTransactionUrl(trade.txHash)} className="text-brand-500 text-sm">
        {shortenAddress(trade.txHash)}
      </ExternalLink>
    </li>
  );
}

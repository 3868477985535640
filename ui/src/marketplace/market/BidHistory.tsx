import { modalStore } from "../../core/modals/modalStore";
import { formatTokenAmount, weiToToken } from "../format/amounts";
import { AddressLink } from "../shared/AddressLink";
import { bidTime } from "../shared/dates";
import type { Auction } from "../service/types";
import { bidRows } from "./auctionState";

export function BidHistory({ auction, wallet }: { auction: Auction; wallet: string | null }) {
  const rows = bidRows(auction, wallet);
  if (rows.length === 0) return null;
  const withdraw = (row: (typeof rows)[number]) =>
    modalStore.getState().onOpen("NFTWithdrawBid", {
      auctionIdx: auction.auctionIdx,
      bidIdx: row.bid.bidIdx,
      image: auction.nft?.image,
      collectionName: auction.nft?.collection?.name ?? auction.collection?.name,
      name: auction.nft?.name,
      amount: `${formatTokenAmount(weiToToken(row.bid.price), 4)} TALVO`,
      userWallet: wallet,
    });
  return (
    <section>
      <h2 className="mb-2 text-lg font-semibold">Bid History</h2>
      <table className="w-full text-sm" data-testid="bid-history">
        <thead className="text-muted text-left">
          <tr>
            <th className="py-2">Price</th>
            <th>Rate</th>
            <th>Bidder</th>
            <th />
            <th>Time</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr key={String(row.bid.bidIdx)} className="border-t border-zinc-200 dark:border-white/10">
              <td className="py-2">
                {formatTokenAmount(weiToToken(row.bid.price), 4)} TALVO
                {row.highest && <span className="bg-brand-600 ml-2 rounded px-1.5 py-0.5 text-xs text-white">Highest</span>}
              </td>
              <td>{row.rate}</td>
              <td>
                {row.mine && <span className="mr-1 rounded bg-emerald-600 px-1.5 py-0.5 text-xs text-white">You</span>}
                <AddressLink address={row.bid.bidder} />
              </td>
              <td>
                {row.action === "withdraw" && (
                  <button type="button" className="text-brand-500 font-medium underline" onClick={() => withdraw(row)}>
                    Withdraw
                  </button>
                )}
                {row.action === "withdrawn" && <span className="text-muted">Withdrawn</span>}
              </td>
              <td>{bidTime(row.bid.createdAt)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}

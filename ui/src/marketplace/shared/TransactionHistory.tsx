import { explorerTransactionUrl } from "../../core/config/environment";
import { ExternalLink } from "../../core/host/ExternalLink";
import { shortenAddress } from "../../core/ui/shortenAddress";
import { formatTokenAmount, weiToToken } from "../format/amounts";
import type { NftEvent } from "../service/types";
import { AddressLink } from "./AddressLink";
import { shortDate } from "./dates";

/** An NFT's events: mints, listings, bids, sales and transfers. */
export function TransactionHistory({ events }: { events: NftEvent[] }) {
  if (events.length === 0) return null;
  return (
    <section>
      <h2 className="mb-2 text-lg font-semibold">Transaction History</h2>
      <div className="overflow-x-auto">
        <table className="w-full text-sm" data-testid="nft-history">
          <thead className="text-muted text-left">
            <tr>
              <th className="py-2">Event</th>
              <th>From</th>
              <th>To</th>
              <th>Price</th>
              <th>Date</th>
              <th>Tx</th>
            </tr>
          </thead>
          <tbody>
            {events.map((event, index) => {
              const price = weiToToken(event.price);
              return (
                <tr key={`${event.txHash}:${index}`} className="border-t border-zinc-200 dark:border-white/10">
                  <td className="py-2">{event.eventName}</td>
                  <td>
                    <AddressLink address={event.from} />
                  </td>
                  <td>
                    <AddressLink address={event.to} />
                  </td>
                  <td>{price > 0 ? `${formatTokenAmount(price, 4)} TALVO` : "—"}</td>
                  <td>{shortDate(event.createdAt)}</td>
                  <td>
                    {event.txHash ? (
                      <ExternalLink href={explorerTransactionUrl(event.txHash)} className="text-brand-500">
                        {shortenAddress(event.txHash)}
                      </ExternalLink>
                    ) : (
                      "—"
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </section>
  );
}

import { Link } from "react-router";
import { formatTokenAmount, formatUsdRange, sameAddress, weiToToken } from "../format/amounts";
import { endsText } from "../shared/dates";
import { NftImage } from "../shared/NftImage";
import { usdOf, type TalvoPrice } from "../shared/useTalvoPrice";
import type { Auction } from "../service/types";

export function AuctionCard({ auction, wallet, price }: { auction: Auction; wallet: string | null; price: TalvoPrice | null | undefined }) {
  const starting = weiToToken(auction.startingBid);
  const highest = weiToToken(auction.highestBid);
  const usd = usdOf(starting, price);
  const bidders = auction.bidders ?? 0;
  return (
    <Link to={`/marketplace/market/${auction.auctionIdx}`} className="surface block p-3" data-testid="auction-card">
      <div className="relative">
        <NftImage src={auction.nft?.image} alt={auction.nft?.name ?? ""} className="aspect-square w-full rounded-lg" />
        {sameAddress(wallet, auction.address) && (
          <span className="bg-brand-600 absolute top-2 left-2 rounded px-2 py-0.5 text-xs text-white">Mine</span>
        )}
      </div>
      <p className="text-muted mt-2 truncate text-xs">{auction.nft?.collection?.name ?? auction.collection?.name ?? "—"}</p>
      <p className="truncate font-semibold">{auction.nft?.name ?? ""}</p>
      <p className="text-muted text-xs">#{auction.tokenId}</p>
      <div className="mt-2 text-sm">
        <p>
          <span className="text-muted">Starting</span> {formatTokenAmount(starting, 4)} TALVO
          {usd !== null && <span className="text-muted"> {formatUsdRange(usd, 4, 6)}</span>}
        </p>
        <p>
          <span className="text-muted">Highest bid</span> {highest > 0 ? `${formatTokenAmount(highest, 4)} TALVO` : "N/A"}
        </p>
        <p className="text-muted text-xs">
          {bidders} {bidders === 1 ? "bidder" : "bidders"} · {endsText(auction.expireAt)}
        </p>
      </div>
    </Link>
  );
}

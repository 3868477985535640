import { chainDisplayName, explorerAddressUrl } from "../../core/config/environment";
import { ExternalLink } from "../../core/host/ExternalLink";
import { shortenAddressDots } from "../format/amounts";

/** Contract, token id, standard and chain of an NFT. */
export function ContractBox({ nftCA, tokenId }: { nftCA: string; tokenId: string | number }) {
  const rows: [string, React.ReactNode][] = [
    ["Contract", <ExternalLink key="ca" href={explorerAddressUrl(nftCA)} className="text-brand-500 underline">{shortenAddressDots(nftCA)}</ExternalLink>],
    ["Token ID", String(tokenId)],
    ["Standard", "ERC-721"],
    ["Chain", chainDisplayName],
  ];
  return (
    <dl className="surface grid grid-cols-2 gap-2 p-4 text-sm" data-testid="contract-box">
      {rows.map(([label, value]) => (
        <div key={label} className="contents">
          <dt className="text-muted">{label}</dt>
          <dd className="text-right font-medium">{value}</dd>
        </div>
      ))}
    </dl>
  );
}

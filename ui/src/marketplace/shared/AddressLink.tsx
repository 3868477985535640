import { explorerAddressUrl } from "../../core/config/environment";
import { ExternalLink } from "../../core/host/ExternalLink";
import { shortenAddress } from "../../core/ui/shortenAddress";
import { shortenAddressDots } from "../format/amounts";

/** An address, shortened, linking to its explorer page; "—" without one. Detail boxes use the "..." form. */
export function AddressLink({ address, dots = false }: { address?: string | null; dots?: boolean }) {
  if (!address) return <>—</>;
  return (
    <ExternalLink href={explorerAddressUrl(address)} className="text-brand-500">
      {dots ? shortenAddressDots(address) : shortenAddress(address)}
    </ExternalLink>
  );
}

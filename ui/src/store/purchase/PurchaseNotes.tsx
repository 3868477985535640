import { policySiteUrl } from "../../core/config/endpoints";
import { ExternalLink } from "../../core/host/ExternalLink";

const termsPageUrl = () => `${policySiteUrl.replace(/\/+$/, "")}/en/term`;

function TermsLink({ children }: { children: string }) {
  return (
    <ExternalLink href={termsPageUrl()} className="text-brand-600 dark:text-brand-400 underline">
      {children}
    </ExternalLink>
  );
}

/** The two notes under both purchase dialogs. */
export function PurchaseNotes() {
  return (
    <div className="text-muted mt-6 space-y-2 border-t border-zinc-200 pt-4 text-xs dark:border-white/10">
      <p>
        By selecting ‘Pay Now’, you certify that you are over 19, are authorized to use this payment method, and agree
        to the <TermsLink>End User License Agreement</TermsLink>.
      </p>
      <p>
        You are paying for a digital license for this product; for terms, see <TermsLink>purchase policy</TermsLink>.
      </p>
    </div>
  );
}

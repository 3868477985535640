import { Link } from "react-router";
import { assetUrl } from "../../core/config/endpoints";
import { gameDetail } from "../../core/routes/paths";
import { formatPrice, formatRelativeDay } from "../../launcher/format/formatters";
import type { PurchaseRecord } from "./purchaseRecord";
import { shortPlatformNames } from "./shortPlatformNames";

/** The history's columns, shared by the header and every row. */
export const PURCHASE_COLUMNS = "grid grid-cols-[7rem_minmax(14rem,2fr)_6rem_minmax(9rem,1fr)] items-center gap-3";

export function PurchaseRow({ purchase }: { purchase: PurchaseRecord }) {
  const image = (
    <span className="block h-16 w-12 shrink-0 overflow-hidden rounded-md bg-zinc-200 dark:bg-white/5">
      {purchase.thumbnailUrl && <img src={assetUrl(purchase.thumbnailUrl)} alt="" className="size-full object-cover" />}
    </span>
  );
  return (
    <div role="row" className={`${PURCHASE_COLUMNS} px-4 py-3`} data-testid="purchase-row">
      <div role="cell" className="text-muted text-sm">
        {formatRelativeDay(purchase.purchasedAt)}
      </div>
      <div role="cell" className="flex min-w-0 items-center gap-3">
        {purchase.slug ? <Link to={gameDetail(purchase.slug)}>{image}</Link> : image}
        <div className="min-w-0">
          {purchase.slug ? (
            <Link to={gameDetail(purchase.slug)} className="block truncate font-semibold hover:underline">
              {purchase.gameName}
            </Link>
          ) : (
            <p className="truncate font-semibold">{purchase.gameName}</p>
          )}
          <p className="text-muted truncate text-xs">ORDER ID : {purchase.orderId}</p>
        </div>
      </div>
      <div role="cell" className="text-sm font-semibold">
        {formatPrice(purchase.pricePaid)}
      </div>
      <div role="cell" className="flex flex-wrap gap-1">
        {shortPlatformNames(purchase.platforms).map((name) => (
          <span key={name} className="rounded-md bg-zinc-100 px-1.5 py-0.5 text-xs font-medium dark:bg-white/10">
            {name}
          </span>
        ))}
      </div>
    </div>
  );
}

export function PurchaseRowPlaceholder() {
  return (
    <div className={`${PURCHASE_COLUMNS} animate-pulse px-4 py-3`} aria-hidden>
      <div className="h-4 w-16 rounded bg-zinc-200 dark:bg-white/10" />
      <div className="flex items-center gap-3">
        <div className="h-16 w-12 rounded-md bg-zinc-200 dark:bg-white/10" />
        <div className="h-4 w-40 rounded bg-zinc-200 dark:bg-white/10" />
      </div>
      <div className="h-4 w-12 rounded bg-zinc-200 dark:bg-white/10" />
      <div className="h-4 w-20 rounded bg-zinc-200 dark:bg-white/10" />
    </div>
  );
}

import { formatPrice } from "../format/formatters";
import type { GameDlc } from "./gameDetail";
import { SectionHeading } from "./SectionHeading";

export function DlcSection({ dlc }: { dlc: GameDlc[] }) {
  if (dlc.length === 0) return null;
  return (
    <section className="surface p-5">
      <SectionHeading eyebrow="Expand your game">DLC &amp; Add-Ons</SectionHeading>
      <ul className="divide-y divide-zinc-200 dark:divide-white/10">
        {dlc.map((item) => (
          <li key={item._id} className="flex items-start justify-between gap-4 py-3">
            <div>
              <p className="font-medium">{item.title}</p>
              <p className="text-muted text-sm">{item.shortDescription}</p>
            </div>
            <span className="shrink-0 font-semibold">{formatPrice(item.price)}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}

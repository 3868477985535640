import type { ReactNode } from "react";

/** A whole row of a friends list that opens its detail. */
export function ListRowButton({ onClick, children }: { onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" onClick={onClick} className="flex w-full rounded-xl p-2 hover:bg-zinc-100 dark:hover:bg-white/5">
      {children}
    </button>
  );
}

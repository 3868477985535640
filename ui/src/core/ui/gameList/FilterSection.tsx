import { ChevronDown } from "lucide-react";
import { useState, type ReactNode } from "react";
import { cn } from "../cn";

interface FilterSectionProps {
  title: string;
  /** Active choices, shown beside the title. */
  count: number;
  defaultOpen: boolean;
  children: ReactNode;
}

export function FilterSection({ title, count, defaultOpen, children }: FilterSectionProps) {
  const [open, setOpen] = useState(defaultOpen);
  return (
    <section>
      <button
        type="button"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className="flex w-full items-center justify-between py-2 font-semibold"
      >
        <span className="inline-flex items-center gap-2">
          {title}
          {count > 0 && <span className="rounded-full bg-brand-600 px-2 py-0.5 text-xs text-white">{count}</span>}
        </span>
        <ChevronDown aria-hidden="true" className={cn("size-4 transition-transform", open && "rotate-180")} />
      </button>
      {open && <div className="pb-3">{children}</div>}
    </section>
  );
}

export const filterChip = (active: boolean) =>
  cn(
    "inline-flex items-center gap-1.5 rounded-full border px-3 py-1 text-sm transition-colors",
    active
      ? "border-brand-500 bg-brand-500/15 text-brand-700 dark:text-brand-200"
      : "border-zinc-300 hover:bg-zinc-100 dark:border-white/15 dark:hover:bg-white/5",
  );

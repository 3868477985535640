import { X } from "lucide-react";

export interface RemovableChip {
  key: string;
  label: string;
  remove: () => void;
}

/** A chip per active filter, each with its remove button. */
export function RemovableChips({ chips }: { chips: RemovableChip[] }) {
  return (
    <>
      {chips.map((chip) => (
        <span
          key={chip.key}
          className="inline-flex items-center gap-1 rounded-full bg-zinc-100 py-1 pr-1 pl-3 text-sm dark:bg-white/10"
        >
          {chip.label}
          <button
            type="button"
            aria-label={`Remove ${chip.label}`}
            className="rounded-full p-0.5 hover:bg-zinc-200 dark:hover:bg-white/15"
            onClick={chip.remove}
          >
            <X className="size-3.5" />
          </button>
        </span>
      ))}
    </>
  );
}

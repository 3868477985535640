import { ChevronLeft } from "lucide-react";

/** The link back from a sub-screen of the panel, labelled with where it leads. */
export function BackLink({ label, onBack }: { label: string; onBack: () => void }) {
  return (
    <button
      type="button"
      onClick={onBack}
      className="text-muted hover:text-zinc-900 dark:hover:text-white mb-3 inline-flex items-center gap-1 text-sm font-medium"
    >
      <ChevronLeft className="size-4" aria-hidden="true" />
      {label}
    </button>
  );
}

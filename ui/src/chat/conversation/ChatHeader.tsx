import { ChevronLeft } from "lucide-react";
import type { ReactNode } from "react";

/** The top line of an open chat: back, picture, name and a second line. */
export function ChatHeader({ onBack, avatar, title, subtitle }: { onBack: () => void; avatar: ReactNode; title: string; subtitle: string }) {
  return (
    <div className="flex items-center gap-2 border-b border-zinc-200 px-2 py-2 dark:border-white/10">
      <button type="button" aria-label="Back" onClick={onBack} className="rounded-lg p-1.5 hover:bg-zinc-100 dark:hover:bg-white/10">
        <ChevronLeft className="size-5" />
      </button>
      {avatar}
      <div className="min-w-0">
        <p className="truncate text-sm font-semibold">{title}</p>
        <p className="text-muted truncate text-xs">{subtitle}</p>
      </div>
    </div>
  );
}

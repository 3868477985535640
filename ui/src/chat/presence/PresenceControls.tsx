import { Check } from "lucide-react";
import { cn } from "../../core/ui/cn";
import type { PresenceMode, PresenceStatus } from "./presenceController";
import { PresenceDot } from "./PresenceDot";
import type { Presence } from "./usePresenceController";

export const PRESENCE_OPTIONS: { status: PresenceStatus; label: string; description: string }[] = [
  { status: "online", label: "Online", description: "Visible to friends" },
  { status: "away", label: "Away", description: "Show as away" },
  { status: "offline", label: "Appear Offline", description: "Hidden from friends" },
];

const MODES: { mode: PresenceMode; label: string }[] = [
  { mode: "system", label: "System" },
  { mode: "manual", label: "Manual" },
];

export function PresenceControls({ presence }: { presence: Presence }) {
  const current = PRESENCE_OPTIONS.find((option) => option.status === presence.status) ?? PRESENCE_OPTIONS[0];
  return (
    <section className="space-y-3">
      <div role="radiogroup" aria-label="Presence mode" className="grid grid-cols-2 gap-1 rounded-xl bg-zinc-100 p-1 dark:bg-white/5">
        {MODES.map(({ mode, label }) => (
          <button
            key={mode}
            type="button"
            role="radio"
            aria-checked={presence.mode === mode}
            onClick={() => presence.setMode(mode)}
            className={cn(
              "rounded-lg px-3 py-1.5 text-sm font-medium text-zinc-600 dark:text-zinc-300",
              presence.mode === mode && "bg-white text-zinc-900 shadow-sm dark:bg-white/15 dark:text-white",
            )}
          >
            {label}
          </button>
        ))}
      </div>
      {presence.mode === "system" ? (
        <div className="flex items-center gap-3 rounded-xl border border-zinc-200 px-3 py-2 dark:border-white/10">
          <PresenceDot status={current.status} />
          <div>
            <p className="text-sm font-medium">{current.label}</p>
            <p className="text-muted text-xs">Managed automatically by the system</p>
          </div>
        </div>
      ) : (
        <ul className="space-y-1">
          {PRESENCE_OPTIONS.map((option) => (
            <li key={option.status}>
              <button
                type="button"
                aria-pressed={option.status === presence.status}
                onClick={() => presence.pick(option.status)}
                className="flex w-full items-center gap-3 rounded-xl px-3 py-2 text-left hover:bg-zinc-100 dark:hover:bg-white/5"
              >
                <PresenceDot status={option.status} />
                <span className="flex-1">
                  <span className="block text-sm font-medium">{option.label}</span>
                  <span className="text-muted block text-xs">{option.description}</span>
                </span>
                {option.status === presence.status && <Check className="size-4 text-brand-500" aria-label="Current" />}
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

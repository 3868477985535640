import { HoverCard } from "radix-ui";
import { useDecorationMoving } from "../background/backgroundActivity";
import { useMediaServerStatus } from "../host/useMediaServerStatus";
import { useNodeStatus } from "../host/useNodeStatus";
import { cn } from "../ui/cn";
import { chainPill, mediaPill, type StatusPill, type Tone } from "./statusPills";

const DOT: Record<Tone, string> = {
  success: "bg-emerald-500",
  warning: "bg-amber-500",
  error: "bg-red-500",
  muted: "bg-zinc-400",
};

function Pill({ pill, moving }: { pill: StatusPill; moving: boolean }) {
  return (
    <HoverCard.Root openDelay={100} closeDelay={100}>
      <HoverCard.Trigger asChild>
        <button
          type="button"
          className="inline-flex items-center gap-2 rounded-full border border-zinc-200 px-3 py-1 text-xs font-medium dark:border-white/10"
        >
          <span className={cn("size-2 rounded-full", DOT[pill.tone], pill.pulsing && moving && "animate-pulse")} />
          <span className="text-muted">{pill.label}</span>
          <span>{pill.value}</span>
        </button>
      </HoverCard.Trigger>
      <HoverCard.Portal>
        <HoverCard.Content side="top" sideOffset={8} className="surface z-50 w-64 p-3 text-xs shadow-xl dark:bg-zinc-900">
          <dl className="space-y-1.5">
            {pill.rows.map((row) => (
              <div key={row.label} className="flex justify-between gap-3">
                <dt className="text-muted">{row.label}</dt>
                <dd className="truncate font-mono">
                  {row.value}
                  {row.tag && (
                    <span className="ml-1.5 rounded bg-emerald-500/15 px-1 py-0.5 text-[10px] font-semibold text-emerald-600">
                      {row.tag}
                    </span>
                  )}
                </dd>
              </div>
            ))}
          </dl>
        </HoverCard.Content>
      </HoverCard.Portal>
    </HoverCard.Root>
  );
}

/** The local node and media server, shown only when the node is supported (never in a browser). */
export function NodeStatusPanel() {
  const node = useNodeStatus();
  const media = useMediaServerStatus();
  // A pulsing dot repaints the window every frame: it pulses only while the page's decoration may move.
  const moving = useDecorationMoving();
  if (!node?.supported) return null;
  return (
    <div aria-label="Local services" className="flex flex-wrap gap-2">
      <Pill pill={chainPill(node)} moving={moving} />
      <Pill pill={mediaPill(media)} moving={moving} />
    </div>
  );
}

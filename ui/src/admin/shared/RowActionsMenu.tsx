import { Ellipsis } from "lucide-react";
import { DropdownMenu } from "radix-ui";
import { useState, type ReactNode } from "react";
import { Spinner } from "../../core/ui/Spinner";

export const MENU_ITEM =
  "cursor-pointer rounded-lg px-3 py-2 text-sm outline-none data-[disabled]:cursor-default data-[disabled]:opacity-40 data-[highlighted]:bg-zinc-100 dark:data-[highlighted]:bg-white/10";

/**
 * Runs one row action at a time. Failures are not reported: the screens' lists are live, so they show
 * what really changed.
 */
export function useRowAction() {
  const [running, setRunning] = useState(false);
  const run = (action: () => Promise<unknown>) => {
    setRunning(true);
    action()
      .catch(() => undefined)
      .finally(() => setRunning(false));
  };
  return { running, run };
}

interface RowActionsMenuProps {
  label: string;
  /** While an action runs the button shows a spinner and is disabled. */
  running: boolean;
  onOpenChange?: (open: boolean) => void;
  children: ReactNode;
}

/** A table row's "…" menu. */
export function RowActionsMenu({ label, running, onOpenChange, children }: RowActionsMenuProps) {
  return (
    <DropdownMenu.Root modal={false} onOpenChange={onOpenChange}>
      <DropdownMenu.Trigger
        aria-label={label}
        disabled={running}
        className="inline-flex size-8 items-center justify-center rounded-lg text-zinc-600 hover:bg-zinc-100 disabled:opacity-60 dark:text-zinc-300 dark:hover:bg-white/10"
      >
        {running ? <Spinner className="size-4" label="Working" /> : <Ellipsis className="size-4" />}
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          align="end"
          sideOffset={4}
          className="z-40 min-w-40 rounded-xl border border-zinc-200 bg-white p-1 shadow-lg dark:border-white/10 dark:bg-zinc-900"
        >
          {children}
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}

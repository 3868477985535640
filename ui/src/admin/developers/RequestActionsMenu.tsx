import { useMutation } from "convex/react";
import { Ellipsis } from "lucide-react";
import { DropdownMenu } from "radix-ui";
import { useState } from "react";
import { api } from "../../core/backend/api";
import { Spinner } from "../../core/ui/Spinner";
import type { DeveloperRequestRow } from "../shared/adminTypes";

const ITEM =
  "cursor-pointer rounded-lg px-3 py-2 text-sm outline-none data-[disabled]:cursor-default data-[disabled]:opacity-40 data-[highlighted]:bg-zinc-100 dark:data-[highlighted]:bg-white/10";

/** "Approve" and "Deny" for one request; the live list shows the outcome, so failures say nothing. */
export function RequestActionsMenu({ request, requesterName }: { request: DeveloperRequestRow; requesterName: string }) {
  const approve = useMutation(api.developers.approveDeveloper);
  const deny = useMutation(api.developers.denyDeveloper);
  const [running, setRunning] = useState(false);
  const run = (decision: (args: { requestId: string }) => Promise<unknown>) => {
    setRunning(true);
    decision({ requestId: request._id })
      .catch(() => undefined)
      .finally(() => setRunning(false));
  };
  return (
    <DropdownMenu.Root modal={false}>
      <DropdownMenu.Trigger
        aria-label={`Actions for ${requesterName}`}
        disabled={running}
        className="inline-flex size-8 items-center justify-center rounded-lg text-zinc-600 hover:bg-zinc-100 disabled:opacity-60 dark:text-zinc-300 dark:hover:bg-white/10"
      >
        {running ? <Spinner className="size-4" label="Working" /> : <Ellipsis className="size-4" />}
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          align="end"
          sideOffset={4}
          className="z-40 min-w-36 rounded-xl border border-zinc-200 bg-white p-1 shadow-lg dark:border-white/10 dark:bg-zinc-900"
        >
          <DropdownMenu.Item className={ITEM} disabled={request.status === "approved"} onSelect={() => run(approve)}>
            Approve
          </DropdownMenu.Item>
          <DropdownMenu.Item className={ITEM} disabled={request.status === "denied"} onSelect={() => run(deny)}>
            Deny
          </DropdownMenu.Item>
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}

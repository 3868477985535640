import { useMutation } from "convex/react";
import { DropdownMenu } from "radix-ui";
import { api } from "../../core/backend/api";
import type { DeveloperRequestRow } from "../shared/adminTypes";
import { MENU_ITEM, RowActionsMenu, useRowAction } from "../shared/RowActionsMenu";

/** "Approve" and "Deny" for one request, each disabled when the request already has that decision. */
export function RequestActionsMenu({ request, requesterName }: { request: DeveloperRequestRow; requesterName: string }) {
  const approve = useMutation(api.developers.approveDeveloper);
  const deny = useMutation(api.developers.denyDeveloper);
  const { running, run } = useRowAction();
  const requestId = request._id;
  return (
    <RowActionsMenu label={`Actions for ${requesterName}`} running={running}>
      <DropdownMenu.Item
        className={MENU_ITEM}
        disabled={request.status === "approved"}
        onSelect={() => run(() => approve({ requestId }))}
      >
        Approve
      </DropdownMenu.Item>
      <DropdownMenu.Item className={MENU_ITEM} disabled={request.status === "denied"} onSelect={() => run(() => deny({ requestId }))}>
        Deny
      </DropdownMenu.Item>
    </RowActionsMenu>
  );
}

import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { assetUrl } from "../../core/config/endpoints";
import { ListTable } from "../../core/ui/gameList/ListTable";
import { UserAvatar } from "../../core/ui/UserAvatar";
import { adminDate, capitalised } from "../shared/adminFormat";
import type { DeveloperRequestRow } from "../shared/adminTypes";
import { BackToDashboard } from "../shared/BackToDashboard";
import { RequestActionsMenu } from "./RequestActionsMenu";

const COLUMNS = ["Requester", "Organization", "Country", "Status", "Requested", "Actions"];
const GRID = "grid min-w-[48rem] grid-cols-[2.5fr_1.5fr_1fr_1fr_1fr_4rem] items-center gap-3";

function RequesterCell({ requester }: { requester: DeveloperRequestRow["requester"] }) {
  const name = requester?.nickname || "Unknown user";
  const contact = requester?.email || requester?.identifier || "—";
  return (
    <span role="cell" className="flex min-w-0 items-center gap-3">
      <UserAvatar
        imageUrl={requester?.avatarUrl ? assetUrl(requester.avatarUrl) : null}
        initial={name.charAt(0).toUpperCase()}
      />
      <span className="min-w-0">
        <span className="block truncate font-medium">{name}</span>
        <span className="text-muted block truncate text-xs">{contact}</span>
      </span>
    </span>
  );
}

/** Requests to become a developer, each approved or denied from its menu. */
export function DeveloperRequestsScreen() {
  const requests = useQuery(api.developers.listDevelopers, useSignedInArgs({})) as DeveloperRequestRow[] | undefined;
  return (
    <div className="space-y-6">
      <header className="space-y-1">
        <BackToDashboard />
        <h1 className="text-2xl font-bold tracking-tight">Developer requests</h1>
        <p className="text-muted text-sm">
          Review requests to become a developer. Approving grants the developer role; denying reverts it.
        </p>
      </header>
      {requests?.length === 0 ? (
        <p className="surface text-muted p-8 text-center text-sm">No developer requests yet.</p>
      ) : (
        <ListTable label="Developer requests" columnsClass={GRID} columns={COLUMNS}>
          {requests === undefined ? (
            <p className="text-muted px-4 py-6 text-sm">Loading…</p>
          ) : (
            requests.map((request) => (
              <div key={request._id} role="row" className={`${GRID} px-4 py-2`}>
                <RequesterCell requester={request.requester} />
                <span role="cell" className="truncate text-sm">
                  {request.organizationName}
                </span>
                <span role="cell" className="text-sm">
                  {request.country}
                </span>
                <span role="cell" className="text-sm">
                  {capitalised(request.status)}
                </span>
                <span role="cell" className="text-sm">
                  {adminDate(request.requestedAt)}
                </span>
                <span role="cell">
                  <RequestActionsMenu request={request} requesterName={request.requester?.nickname || "Unknown user"} />
                </span>
              </div>
            ))
          )}
        </ListTable>
      )}
    </div>
  );
}

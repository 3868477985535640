import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { panelNavigation } from "../panel/panelNavigation";
import { ClubChatRow } from "./ClubChatRow";
import { ClubChatView } from "./ClubChatView";

export function ClubsTab() {
  const view = panelNavigation((state) => state.clubsView);
  const showClubsView = panelNavigation((state) => state.showClubsView);
  const clubs = useQuery(api.club.listJoinedChatClubs, useSignedInArgs({}));

  if (view.kind === "chat") {
    const club = clubs?.find((entry) => entry._id === view.clubId);
    if (club) return <ClubChatView club={club} onBack={() => showClubsView({ kind: "list" })} />;
  }

  return (
    <div className="min-h-0 flex-1 overflow-y-auto p-3">
      <h2 className="px-1 pb-2 text-base font-semibold">Clubs</h2>
      {clubs === undefined ? (
        <p className="text-muted p-4 text-center text-sm">Loading…</p>
      ) : clubs.length === 0 ? (
        <div className="space-y-2 p-4 text-center">
          <p className="font-semibold">No club chats yet</p>
          <p className="text-muted text-sm">Join a club with chat enabled to hang out with other members in a group chat.</p>
        </div>
      ) : (
        <section>
          <h3 className="text-muted px-1 pb-1 text-xs font-semibold tracking-wide uppercase">
            Joined Clubs <span>{clubs.length}</span>
          </h3>
          <ul>
            {clubs.map((club) => (
              <li key={club._id}>
                <ClubChatRow club={club} onOpen={() => showClubsView({ kind: "chat", clubId: club._id })} />
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}

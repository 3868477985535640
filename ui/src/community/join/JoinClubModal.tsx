import { useMutation, useQuery } from "convex/react";
import { useState } from "react";
import { api } from "../../core/backend/api";
import { modalStore } from "../../core/modals/modalStore";
import { useModalParams } from "../../core/modals/useModal";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";
import { FieldError } from "../../core/ui/TextField";
import { PersonAvatar } from "../feed/PersonAvatar";
import { clubLevel, clubLevelName } from "../model/clubLevels";
import type { ClubDetail } from "../model/postTypes";

type JoinState = { step: "ready" } | { step: "joining" } | { step: "pending" } | { step: "failed" };

/** Shows the club and joins it: closes when admitted, tells about a pending request otherwise. */
export function JoinClubModal() {
  const { clubId } = useModalParams<{ clubId: string }>("JoinClub");
  const close = modalStore((state) => state.onClose);
  const club = useQuery(api.club.getClub, clubId ? { clubId } : "skip") as ClubDetail | null | undefined;
  const joinClub = useMutation(api.club.joinClub);
  const [state, setState] = useState<JoinState>({ step: "ready" });

  const join = async () => {
    if (!clubId) return;
    setState({ step: "joining" });
    try {
      const outcome = await joinClub({ clubId });
      if (outcome === "pending") setState({ step: "pending" });
      else close();
    } catch (error) {
      console.error("Joining the club failed", error);
      setState({ step: "failed" });
    }
  };

  if (club === undefined) {
    return (
      <Modal open onClose={close} title="Join Club" hideTitle>
        <p className="text-muted py-6 text-center">Loading...</p>
      </Modal>
    );
  }
  if (club === null) {
    return (
      <Modal open onClose={close} title="Join Club" hideTitle>
        <p className="py-4 text-center">This club is no longer available.</p>
        <div className="flex justify-end">
          <Button variant="secondary" onClick={close}>
            Close
          </Button>
        </div>
      </Modal>
    );
  }
  if (state.step === "pending") {
    return (
      <Modal open onClose={close} title="Request sent">
        <p className="text-muted mt-3 text-sm">
          {club.name} requires approval to join. You&apos;ll become a member once a moderator approves your request.
        </p>
        <div className="mt-6 flex justify-end">
          <Button onClick={close}>Close</Button>
        </div>
      </Modal>
    );
  }

  const joining = state.step === "joining";
  return (
    <Modal open onClose={close} title={`Join Club · Lv.${clubLevel(club.level)} ${clubLevelName(club.levelName)}`}>
      <div className="mt-4 flex items-center gap-3">
        <PersonAvatar nickname={club.name} avatarUrl={club.clubAvatarUrl} className="size-12 rounded-xl text-sm" />
        <div>
          <p className="font-semibold">{club.name}</p>
          {club.owner?.nickname && <p className="text-muted text-sm">by {club.owner.nickname}</p>}
        </div>
      </div>
      {club.description && <p className="mt-3 text-sm whitespace-pre-wrap">{club.description}</p>}
      <dl className="text-muted mt-3 flex gap-4 text-sm">
        <div>
          <dt className="inline">Members </dt>
          <dd className="inline font-semibold text-zinc-900 dark:text-white">{club.stats.memberCount.toLocaleString()}</dd>
        </div>
        <div>
          <dt className="inline">Posts </dt>
          <dd className="inline font-semibold text-zinc-900 dark:text-white">{club.stats.postCount.toLocaleString()}</dd>
        </div>
      </dl>
      {club.isJoinApprovalRequired && (
        <p className="mt-3 rounded-lg bg-amber-50 p-2 text-xs text-amber-900 dark:bg-amber-950/40 dark:text-amber-200">
          This club reviews join requests before approving new members.
        </p>
      )}
      <FieldError message={state.step === "failed" ? "Could not join the club. Please try again." : undefined} />
      <div className="mt-6 flex justify-end gap-3">
        <Button variant="secondary" onClick={close} disabled={joining}>
          Cancel
        </Button>
        <Button onClick={join} disabled={joining}>
          {joining ? "Joining..." : "Join Club"}
        </Button>
      </div>
    </Modal>
  );
}

import { useQuery } from "convex/react";
import { BadgeCheck, MapPin } from "lucide-react";
import { api } from "../../core/backend/api";
import { communitySiteUrl } from "../../core/config/environment";
import { ExternalLink } from "../../core/host/ExternalLink";
import { modalStore } from "../../core/modals/modalStore";
import { useModalParams } from "../../core/modals/useModal";
import { Button } from "../../core/ui/Button";
import { Modal } from "../../core/ui/Modal";
import { Spinner } from "../../core/ui/Spinner";
import { UserAvatar } from "../../core/ui/UserAvatar";
import { useSignedIn } from "../feed/useSignedIn";
import { AuthorFriendActions } from "./AuthorFriendActions";
import { AuthorGameCollection } from "./AuthorGameCollection";
import type { AuthorCard } from "./authorTypes";

/** A post author's card: profile, friend actions and, when shared, their games. */
export function AuthorInfoModal() {
  const { userId } = useModalParams<{ userId: string }>("AuthorInfo");
  const close = modalStore((state) => state.onClose);
  const { signedIn } = useSignedIn();
  const card = useQuery(api.users.getAuthorInfo, userId ? { userId } : "skip") as AuthorCard | null | undefined;

  if (card === undefined) {
    return (
      <Modal open onClose={close} title="Author" hideTitle>
        <div className="flex justify-center py-10">
          <Spinner className="size-8" />
        </div>
      </Modal>
    );
  }
  if (card === null) {
    return (
      <Modal open onClose={close} title="User not found" description="This account may have been deactivated.">
        <CloseRow onClose={close} />
      </Modal>
    );
  }

  const nickname = card.nickname ?? card.identifier;
  return (
    <Modal open onClose={close} title={nickname} hideTitle>
      <div className="-mx-6 -mt-6 h-28 rounded-t-2xl bg-gradient-to-br from-brand-500/40 to-brand-800/60">
        {card.backgroundUrl && <img src={card.backgroundUrl} alt="" className="size-full rounded-t-2xl object-cover" />}
      </div>
      <UserAvatar
        imageUrl={card.avatarUrl}
        initial={nickname.charAt(0).toUpperCase()}
        className="-mt-10 size-20 border-4 border-white text-2xl dark:border-zinc-900"
      />
      <p className="mt-2 flex items-center gap-1.5 text-lg font-semibold">
        {nickname}
        {card.officialAt != null && <BadgeCheck role="img" aria-label="Official account" className="size-5 text-brand-500" />}
      </p>
      <p className="text-muted text-sm">@{card.identifier}</p>
      {card.bio && <p className="mt-3 text-sm whitespace-pre-wrap">{card.bio}</p>}
      {card.location && (
        <p className="text-muted mt-2 flex items-center gap-1 text-sm">
          <MapPin className="size-4" />
          {card.location}
        </p>
      )}
      <ExternalLink
        href={`${communitySiteUrl}/grove/${encodeURIComponent(card.identifier)}`}
        className="text-brand-600 dark:text-brand-400 mt-3 inline-block text-sm font-medium hover:underline"
      >
        GroveHall Profile
      </ExternalLink>
      {signedIn && !card.isOwner && <AuthorFriendActions card={card} />}
      {card.canViewGameCollection && <AuthorGameCollection profileId={card.id} onNavigate={close} />}
      <CloseRow onClose={close} />
    </Modal>
  );
}

function CloseRow({ onClose }: { onClose: () => void }) {
  return (
    <div className="mt-6 flex justify-end">
      <Button variant="secondary" onClick={onClose}>
        Close
      </Button>
    </div>
  );
}

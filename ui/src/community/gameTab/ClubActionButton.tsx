import { useQuery } from "convex/react";
import { PenSquare, UserPlus } from "lucide-react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import { useModal } from "../../core/modals/useModal";
import { Button } from "../../core/ui/Button";
import { useSignedIn } from "../feed/useSignedIn";
import { ClubRole } from "../model/clubRole";

/** "Create Post" for members, "Join Club" for visitors, nothing for guests or while unknown. */
export function ClubActionButton({ clubId }: { clubId: string }) {
  const { onOpen } = useModal();
  const { signedIn, settling } = useSignedIn();
  const roleArgs = useSignedInArgs({ clubId });
  const role = useQuery(api.club.getMyClubRole, roleArgs);

  if (settling || (signedIn && (roleArgs === "skip" || role === undefined))) return null;
  if (signedIn && typeof role === "number") {
    if (role < ClubRole.Member) return null;
    return (
      <Button size="sm" onClick={() => onOpen("CreatePostModal", { clubId })}>
        <PenSquare className="size-4" />
        Create Post
      </Button>
    );
  }
  return (
    <Button
      size="sm"
      onClick={() =>
        signedIn
          ? onOpen("JoinClub", { clubId })
          : onOpen("LoginRequired", { message: "Sign in to join this community." })
      }
    >
      <UserPlus className="size-4" />
      Join Club
    </Button>
  );
}

import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { modalStore } from "../../core/modals/modalStore";
import { useModalParams } from "../../core/modals/useModal";
import { Modal } from "../../core/ui/Modal";
import { Spinner } from "../../core/ui/Spinner";
import { ClubRole } from "../model/clubRole";
import type { PostDetail, Thread } from "../model/postTypes";
import { PostForm } from "./PostForm";

/** The post composer; given a `post` it edits that post instead of writing a new one. */
export function CreatePostModal() {
  const { clubId, post } = useModalParams<{ clubId: string; post: PostDetail }>("CreatePostModal");
  const close = modalStore((state) => state.onClose);
  const writable = useQuery(api.club.getWritableThreads, clubId ? { clubId } : "skip") as
    | { role: number | null; threads: Thread[] }
    | undefined;
  const editing = post !== undefined;
  const title = editing ? "Edit Post" : "New Post";

  const body = () => {
    if (!clubId) return null;
    if (writable === undefined) {
      return (
        <div className="flex justify-center py-10">
          <Spinner className="size-7" />
        </div>
      );
    }
    if (writable.role === null || writable.role < ClubRole.Guest) {
      return <Notice heading="No permission" text="You must be a club member to create a post." />;
    }
    if (!editing && writable.threads.length === 0) {
      return <Notice heading="Posting not available" text="No post threads are configured yet. Contact the club admins." />;
    }
    return <PostForm clubId={clubId} role={writable.role} threads={writable.threads} post={post} onDone={close} />;
  };

  return (
    <Modal open onClose={close} title={title} className="max-w-xl">
      {body()}
    </Modal>
  );
}

function Notice({ heading, text }: { heading: string; text: string }) {
  return (
    <div className="py-8 text-center">
      <p className="font-semibold">{heading}</p>
      <p className="text-muted mt-1 text-sm">{text}</p>
    </div>
  );
}

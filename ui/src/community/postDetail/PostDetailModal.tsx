import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { modalStore } from "../../core/modals/modalStore";
import { useModalParams } from "../../core/modals/useModal";
import { Modal } from "../../core/ui/Modal";
import type { PostDetail } from "../model/postTypes";
import { PostDetailView } from "./PostDetailView";
import { useRecordView } from "./useRecordView";

/** A post with its comments. Escape closes the media viewer first when it is open. */
export function PostDetailModal() {
  const { postId } = useModalParams<{ postId: string; clubId: string }>("PostDetail");
  const close = modalStore((state) => state.onClose);
  const post = useQuery(api.post.getPostDetail, postId ? { postId } : "skip") as PostDetail | null | undefined;
  useRecordView(postId ?? "", Boolean(postId && post));

  return (
    <Modal open onClose={close} title="Post" hideTitle className="max-w-2xl">
      {post === undefined && <p className="text-muted py-8 text-center">Loading…</p>}
      {post === null && <p className="py-8 text-center">Post not found or you don&apos;t have permission to view it.</p>}
      {post && <PostDetailView post={post} />}
    </Modal>
  );
}

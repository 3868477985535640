import { useMutation } from "convex/react";
import { api } from "../../core/backend/api";
import { useOptimisticToggle } from "../feed/useOptimisticToggle";

/** A comment's like: one toggle at a time per comment. */
export function useCommentLike(commentId: string, liked: boolean, likeCount: number) {
  const toggleLike = useMutation(api.post.toggleCommentLike);
  return useOptimisticToggle(liked, likeCount, () => toggleLike({ commentId }), "inFlight");
}

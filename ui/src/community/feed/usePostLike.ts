import { useMutation } from "convex/react";
import { api } from "../../core/backend/api";
import { useOptimisticToggle } from "./useOptimisticToggle";

/** A post's like, shown ahead of the server and limited to one accepted click per two seconds. */
export function usePostLike(postId: string, liked: boolean, likeCount: number) {
  const toggleLike = useMutation(api.post.togglePostLike);
  return useOptimisticToggle(liked, likeCount, () => toggleLike({ postId }), "clock");
}

import { useMutation } from "convex/react";
import { api } from "../../core/backend/api";
import { useOptimisticToggle } from "../feed/useOptimisticToggle";

/** A post's bookmark, on its own two-second clock. */
export function usePostBookmark(postId: string, bookmarked: boolean) {
  const toggleBookmark = useMutation(api.post.togglePostBookmark);
  return useOptimisticToggle(bookmarked, 0, () => toggleBookmark({ postId }), "clock");
}

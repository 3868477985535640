import { useMutation } from "convex/react";
import { useEffect, useRef } from "react";
import { api } from "../../core/backend/api";

/** Counts one view of the post once it has loaded, once for each opening of the dialog. */
export function useRecordView(postId: string, loaded: boolean) {
  const recordPostView = useMutation(api.post.recordPostView);
  const recordedFor = useRef<string | null>(null);
  useEffect(() => {
    if (!loaded || recordedFor.current === postId) return;
    recordedFor.current = postId;
    recordPostView({ postId }).catch((error: unknown) => console.warn("Recording the view failed", error));
  }, [loaded, postId, recordPostView]);
}

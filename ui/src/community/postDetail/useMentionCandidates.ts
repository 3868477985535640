import { useQuery } from "convex/react";
import { api } from "../../core/backend/api";
import { useSignedInArgs } from "../../core/backend/useSignedInArgs";
import type { MentionCandidate } from "../model/postTypes";

const NONE: MentionCandidate[] = [];

/** The people the signed-in user may mention under a post. */
export function useMentionCandidates(postId: string): MentionCandidate[] {
  const candidates = useQuery(api.post.getMentionCandidates, useSignedInArgs({ postId }));
  return (candidates as MentionCandidate[] | undefined) ?? NONE;
}

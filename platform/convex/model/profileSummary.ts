// How other people's profiles appear in friend lists, search results and chat.
import type { Doc } from "../_generated/dataModel";

export function profileSummary(profile: Doc<"users">) {
  return {
    _id: profile._id,
    nickname: profile.nickname ?? profile.identifier,
    identifier: profile.identifier,
    avatarUrl: profile.avatarUrl ?? null,
  };
}

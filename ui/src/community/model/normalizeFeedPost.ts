import type { FeedPost, LinkPreview, RawFeedPost } from "./postTypes";

const asList = (ogData: RawFeedPost["ogData"]): LinkPreview[] =>
  ogData == null ? [] : Array.isArray(ogData) ? ogData : [ogData];

/** Makes every feed's items alike: previews as a list, club id and name wherever they are given. */
export function normalizeFeedPost(raw: RawFeedPost): FeedPost {
  const clubId = raw.clubId ?? raw.club?.id;
  const clubName = raw.clubName ?? raw.club?.name;
  const club =
    raw.club ??
    (clubId !== undefined && clubName !== undefined
      ? { id: clubId, name: clubName, category: "", clubAvatarUrl: undefined }
      : undefined);
  return { ...raw, ogData: asList(raw.ogData), clubId, clubName, club };
}

/** Previews worth a card: those with an address or a title. */
export const visiblePreviews = (previews: readonly LinkPreview[]) =>
  previews.filter((preview) => Boolean(preview.url) || Boolean(preview.title));

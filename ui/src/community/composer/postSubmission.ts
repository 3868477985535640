// What the composer sends: trimmed texts left out when blank, the settings only notices may change.
import type { LinkPreview, PostMedia } from "../model/postTypes";

export interface ComposerFields {
  title: string;
  content: string;
  isClubNotice: boolean;
  allowComments: boolean;
  allowLikes: boolean;
}

const present = (text: string) => {
  const trimmed = text.trim();
  return trimmed === "" ? undefined : trimmed;
};

const openOrClosed = (on: boolean) => (on ? ("open" as const) : ("closed" as const));

export function createPostArgs(
  fields: ComposerFields,
  target: { clubId: string; threadId: string },
  preview: LinkPreview | null,
  media: PostMedia[],
) {
  return {
    ...target,
    title: present(fields.title),
    content: present(fields.content),
    isClubNotice: fields.isClubNotice,
    allowComments: openOrClosed(!fields.isClubNotice || fields.allowComments),
    allowLikes: openOrClosed(!fields.isClubNotice || fields.allowLikes),
    ogData: preview ?? undefined,
    media: media.length > 0 ? media : undefined,
  };
}

export function updatePostArgs(
  fields: ComposerFields,
  postId: string,
  preview: LinkPreview | null,
  keepMedia: { etag: string; order: number }[],
  newMedia: PostMedia[],
) {
  return {
    postId,
    title: present(fields.title),
    content: present(fields.content),
    ogData: preview ?? undefined,
    keepMedia,
    newMedia: newMedia.length > 0 ? newMedia : undefined,
  };
}

/** Why the post cannot be sent yet, if it cannot. */
export function composerBlock(
  fields: ComposerFields,
  mediaCount: number,
  hasTarget: boolean,
): { canSubmit: boolean; titleError?: string; contentHint?: string } {
  const titleError = fields.isClubNotice && !present(fields.title) ? "Title is required for club notices" : undefined;
  const hasBody = present(fields.content) !== undefined || mediaCount > 0;
  return {
    canSubmit: hasTarget && hasBody && !titleError,
    titleError,
    contentHint: hasBody ? undefined : "Content or at least one file is required.",
  };
}

// Uploads the media of one post or comment: every file at once, each turned into the stored record the
// post keeps. One failing file fails the whole submission.
import { assetUrl } from "../../core/config/endpoints";
import type { PostMedia } from "../model/postTypes";
import { compressImage } from "./compressImage";
import { extensionForType, MAIN_COPY, THUMBNAIL_COPY } from "./compressionTargets";
import { gifSize } from "./gifSize";
import { fileExtension, mediaKindOf } from "./mediaKind";
import { readImageSize, readVideo } from "./readMediaInfo";

export interface MediaUploadServices {
  requestSlot: (fileName: string, contentType: string) => Promise<{ uploadUrl: string; storageKey?: string }>;
  /** PUTs the bytes; answers the ETag without quotes, or null. */
  put: (uploadUrl: string, body: Blob, contentType: string) => Promise<string | null>;
  readImageSize?: typeof readImageSize;
  compressImage?: typeof compressImage;
  readVideo?: typeof readVideo;
}

interface StoredFile {
  url: string;
  etag: string;
}

async function store(body: Blob, fileName: string, services: MediaUploadServices): Promise<StoredFile> {
  const contentType = body.type || "application/octet-stream";
  const slot = await services.requestSlot(fileName, contentType);
  if (!slot.storageKey) throw new Error("The upload slot named no storage key");
  const etag = await services.put(slot.uploadUrl, body, contentType);
  return { url: assetUrl(slot.storageKey), etag: etag || slot.storageKey };
}

/** One file, the `index`-th new file of its submission, stored at position `order` of the media list. */
export async function uploadMediaFile(
  file: File,
  index: number,
  order: number,
  services: MediaUploadServices,
): Promise<PostMedia> {
  const extension = fileExtension(file.name);
  switch (mediaKindOf(file.name)) {
    case "gif": {
      const { width, height } = gifSize(await file.slice(0, 10).arrayBuffer());
      const gif = file.type ? file : new File([file], file.name, { type: "image/gif" });
      const stored = await store(gif, `media_${index}.gif`, services);
      return { order, ...stored, thumbnailUrl: stored.url, type: extension, size: file.size, width, height };
    }
    case "image": {
      const { width, height } = await (services.readImageSize ?? readImageSize)(file);
      const [main, thumbnail] = await (services.compressImage ?? compressImage)(file, [MAIN_COPY, THUMBNAIL_COPY]);
      const [stored, thumb] = await Promise.all([
        store(main, `media_${index}.${extensionForType(main.type)}`, services),
        store(thumbnail, `thumb_${index}.${extensionForType(thumbnail.type)}`, services),
      ]);
      return { order, ...stored, thumbnailUrl: thumb.url, type: extension, size: main.size, width, height };
    }
    case "video": {
      const video = await (services.readVideo ?? readVideo)(file);
      const [stored, thumb] = await Promise.all([
        store(file, `media_${index}.${extension}`, services),
        store(video.thumbnail, `thumb_${index}.png`, services),
      ]);
      const { duration, width, height } = video;
      return { order, ...stored, thumbnailUrl: thumb.url, type: extension, size: file.size, width, height, duration };
    }
    default:
      throw new Error(`"${file.name}" is not a supported image or video`);
  }
}

/** The new files of a submission with their positions in the whole media list, all at once. */
export function uploadMediaFiles(
  files: readonly { file: File; order: number }[],
  services: MediaUploadServices,
): Promise<PostMedia[]> {
  return Promise.all(files.map(({ file, order }, index) => uploadMediaFile(file, index, order, services)));
}

export const UPLOAD_FAILED = "Failed to upload media. Please try again.";

/** As `uploadMediaFiles`, answering null (with the cause logged) when any file fails. */
export async function uploadMediaOrNull(
  files: readonly { file: File; order: number }[],
  services: MediaUploadServices,
): Promise<PostMedia[] | null> {
  try {
    return await uploadMediaFiles(files, services);
  } catch (failure) {
    console.error("Uploading media failed", failure);
    return null;
  }
}

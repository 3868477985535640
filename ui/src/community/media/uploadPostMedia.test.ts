import { describe, expect, it, vi } from "vitest";
import { assetUrl } from "../../core/config/endpoints";
import { MAIN_COPY, THUMBNAIL_COPY } from "./compressionTargets";
import { uploadMediaFiles, type MediaUploadServices } from "./uploadPostMedia";

/** A GIF header of the given size followed by a few bytes. */
function gif(name: string, width: number, height: number): File {
  const bytes = new Uint8Array(16);
  bytes.set(new TextEncoder().encode("GIF89a"));
  new DataView(bytes.buffer).setUint16(6, width, true);
  new DataView(bytes.buffer).setUint16(8, height, true);
  return new File([bytes], name, { type: "image/gif" });
}

function fakeStore(etag: (fileName: string) => string | null = (name) => `"etag-${name}"`) {
  const puts: { fileName: string; contentType: string; size: number }[] = [];
  const services: MediaUploadServices = {
    requestSlot: async (fileName) => ({ uploadUrl: `http://store.test/put/${fileName}`, storageKey: `posts/${fileName}` }),
    put: async (uploadUrl, body, contentType) => {
      const fileName = uploadUrl.split("/").pop()!;
      puts.push({ fileName, contentType, size: body.size });
      return etag(fileName)?.replaceAll('"', "") ?? null;
    },
  };
  return { services, puts };
}

describe("post media upload", () => {
  it("uploads a GIF unchanged with its header size, its own URL as thumbnail", async () => {
    const { services, puts } = fakeStore();
    const [item] = await uploadMediaFiles([{ file: gif("Party.GIF", 320, 200), order: 3 }], services);
    expect(item).toEqual({
      order: 3,
      url: assetUrl("posts/media_0.gif"),
      thumbnailUrl: assetUrl("posts/media_0.gif"),
      etag: "etag-media_0.gif",
      type: "gif",
      size: 16,
      width: 320,
      height: 200,
    });
    expect(puts).toEqual([{ fileName: "media_0.gif", contentType: "image/gif", size: 16 }]);
  });

  it("uploads a compressed copy and a thumbnail of a still image, recording the main copy's size", async () => {
    const { services, puts } = fakeStore((name) => (name.startsWith("thumb") ? null : `"m-${name}"`));
    const compress = vi.fn(async () => [
      new Blob(["main-copy"], { type: "image/jpeg" }),
      new Blob(["t"], { type: "image/jpeg" }),
    ]);
    const photo = new File(["raw photo bytes"], "photo.JPEG", { type: "image/jpeg" });
    const items = await uploadMediaFiles(
      [
        { file: gif("a.gif", 1, 1), order: 0 },
        { file: photo, order: 1 },
      ],
      { ...services, compressImage: compress, readImageSize: async () => ({ width: 4000, height: 3000 }) },
    );
    expect(compress).toHaveBeenCalledWith(photo, [MAIN_COPY, THUMBNAIL_COPY]);
    expect(items[1]).toEqual({
      order: 1,
      url: assetUrl("posts/media_1.jpg"),
      thumbnailUrl: assetUrl("posts/thumb_1.jpg"),
      etag: "m-media_1.jpg",
      type: "jpeg",
      size: 9,
      width: 4000,
      height: 3000,
    });
    expect(puts.map((put) => put.fileName).sort()).toEqual(["media_0.gif", "media_1.jpg", "thumb_1.jpg"]);
  });

  it("uploads a video as it is with a PNG of its first frame", async () => {
    const { services, puts } = fakeStore(() => null);
    const clip = new File(["video"], "clip.mp4", { type: "video/mp4" });
    const [item] = await uploadMediaFiles([{ file: clip, order: 0 }], {
      ...services,
      readVideo: async () => ({ duration: 1235, width: 640, height: 360, thumbnail: new Blob(["png"], { type: "image/png" }) }),
    });
    // Without an ETag the storage key stands in.
    expect(item).toMatchObject({ url: assetUrl("posts/media_0.mp4"), etag: "posts/media_0.mp4", type: "mp4" });
    expect(item).toMatchObject({ thumbnailUrl: assetUrl("posts/thumb_0.png"), duration: 1235, width: 640, size: 5 });
    expect(puts).toContainEqual({ fileName: "thumb_0.png", contentType: "image/png", size: 3 });
  });

  it.each([
    { name: "an unsupported extension", file: new File(["x"], "song.mp3", { type: "audio/mpeg" }) },
    { name: "a truncated GIF", file: new File(["GIF"], "short.gif", { type: "image/gif" }) },
  ])("fails the submission for $name", async ({ file }) => {
    const { services } = fakeStore();
    await expect(uploadMediaFiles([{ file: gif("ok.gif", 2, 2), order: 0 }, { file, order: 1 }], services)).rejects.toThrow();
  });

  it("fails the submission when one PUT fails", async () => {
    const { services } = fakeStore();
    const failing = { ...services, put: async () => Promise.reject(new Error("Upload failed (500): boom")) };
    await expect(uploadMediaFiles([{ file: gif("a.gif", 1, 1), order: 0 }], failing)).rejects.toThrow("Upload failed (500)");
  });
});

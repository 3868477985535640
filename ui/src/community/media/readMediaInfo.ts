// What the browser can tell about a picked file: an image's natural size, a video's length, size and
// first frame.

function withObjectUrl<T>(file: Blob, use: (url: string) => Promise<T>): Promise<T> {
  const url = URL.createObjectURL(file);
  return use(url).finally(() => URL.revokeObjectURL(url));
}

export function readImageSize(file: Blob): Promise<{ width: number; height: number }> {
  return withObjectUrl(
    file,
    (url) =>
      new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve({ width: image.naturalWidth, height: image.naturalHeight });
        image.onerror = () => reject(new Error("The image could not be read"));
        image.src = url;
      }),
  );
}

export interface VideoInfo {
  duration: number;
  width: number;
  height: number;
  thumbnail: Blob;
}

/** Duration in whole milliseconds and a PNG of the first frame at full size. */
export function readVideo(file: Blob): Promise<VideoInfo> {
  return withObjectUrl(
    file,
    (url) =>
      new Promise((resolve, reject) => {
        const video = document.createElement("video");
        video.muted = true;
        video.preload = "auto";
        video.onerror = () => reject(new Error("The video could not be read"));
        video.onloadeddata = () => {
          video.onseeked = () => {
            const canvas = document.createElement("canvas");
            canvas.width = video.videoWidth;
            canvas.height = video.videoHeight;
            canvas.getContext("2d")?.drawImage(video, 0, 0, canvas.width, canvas.height);
            canvas.toBlob((thumbnail) => {
              if (!thumbnail) return reject(new Error("The video's first frame could not be drawn"));
              resolve({
                duration: Math.round(video.duration * 1000),
                width: video.videoWidth,
                height: video.videoHeight,
                thumbnail,
              });
            }, "image/png");
          };
          video.currentTime = 0;
        };
        video.src = url;
      }),
  );
}

import { useAction } from "convex/react";
import { useMemo } from "react";
import { api } from "../../core/backend/api";
import { putToUploadSlot } from "../../core/backend/uploadToSlot";
import type { MediaUploadServices } from "./uploadPostMedia";

/** Upload slots from the backend, bytes straight to the content store. */
export function useMediaUploadServices(): MediaUploadServices {
  const getUploadUrl = useAction(api.storage.getPostMediaUploadUrl);
  return useMemo(
    () => ({
      requestSlot: (fileName, contentType) => getUploadUrl({ fileName, contentType }),
      put: putToUploadSlot,
    }),
    [getUploadUrl],
  );
}

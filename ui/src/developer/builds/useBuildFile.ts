import { useAction } from "convex/react";
import { useEffect, useRef, useState } from "react";
import { api } from "../../core/backend/api";
import { failureText } from "../../store/purchase/PurchaseWithTalvo/failureText";
import { hashFileInWorker } from "../hashing/hashFileInWorker";
import type { BuildPlatform } from "../model/types";
import { uploadGameFile } from "../upload/gameFiles";
import { launchCandidates } from "./launchCandidates";
import { installSizeOf, readZipDirectory } from "./zipDirectory";

export interface BuildFileFindings {
  storageKey: string;
  fileName: string;
  fileSize: number;
  installSize?: number;
  candidates: string[];
}

/**
 * One build file of a platform's form: uploaded, its archive directory read, and hashed in a worker,
 * all three at once. The form's own values are filled through the callbacks as each part finishes.
 */
export function useBuildFile(gameId: string, platform: BuildPlatform) {
  const getBuildSlot = useAction(api.storage.getBuildUploadUrl);
  const [uploadProgress, setUploadProgress] = useState<number | null>(null);
  const [hashProgress, setHashProgress] = useState<number | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const abort = useRef<AbortController | null>(null);

  useEffect(() => () => abort.current?.abort(), []);

  const reset = () => {
    abort.current?.abort();
    abort.current = null;
    setUploadProgress(null);
    setHashProgress(null);
    setFailure(null);
  };

  const start = async (
    file: File,
    version: string,
    on: { uploaded: (findings: BuildFileFindings) => void; hashed: (sha256: string) => void },
  ) => {
    reset();
    const controller = new AbortController();
    abort.current = controller;
    setUploadProgress(0);
    setHashProgress(0);
    hashFileInWorker(file, setHashProgress, controller.signal).then(
      (sha256) => {
        setHashProgress(null);
        on.hashed(sha256);
      },
      (error: unknown) => {
        if (controller.signal.aborted) return;
        setHashProgress(null);
        setFailure(failureText(error, "The file could not be hashed"));
      },
    );
    try {
      const isArchive = file.name.toLowerCase().endsWith(".zip") && platform !== "android";
      const [storageKey, entries] = await Promise.all([
        uploadGameFile((slot) => getBuildSlot({ gameId, platform, version, ...slot }), file, {
          fallbackType: "application/zip",
          onProgress: setUploadProgress,
          signal: controller.signal,
        }),
        isArchive ? readZipDirectory(file) : Promise.resolve(null),
      ]);
      if (controller.signal.aborted) return;
      on.uploaded({
        storageKey,
        fileName: file.name,
        fileSize: file.size,
        installSize: entries ? installSizeOf(entries) : undefined,
        candidates: entries && (platform === "windows" || platform === "macos") ? launchCandidates(entries, platform) : [],
      });
    } catch (error) {
      if (controller.signal.aborted) return;
      controller.abort();
      setHashProgress(null);
      setFailure(failureText(error, "Upload failed"));
    }
  };

  return { start, reset, uploadProgress, hashProgress, hashing: hashProgress !== null, failure, setFailure };
}

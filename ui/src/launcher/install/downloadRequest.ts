import { buildDownloadUrl } from "../gameAction/buildDownloadUrl";
import type { GameBuild } from "../gameAction/gameTypes";

/** The arguments of one `download_game` start, remembered for resuming. */
export interface DownloadRequest {
  url: string;
  version: string;
  sha256: string;
  launchPath: string;
  /** Absent: the host installs below its own default folder. */
  installRoot?: string;
  folderName: string;
  /** The download's size in bytes: the host checks free space with it and refuses an archive that unpacks to far more. */
  declaredSize?: number;
  /** The build's unpacked size in bytes, for the host's free-space check. */
  installedSize?: number;
}

/** The request for a build, installed under `installRoot` (else the stored default, else the host's). */
export function downloadRequestFor(
  build: GameBuild,
  slug: string,
  installRoot: string | null | undefined,
): DownloadRequest {
  return {
    url: buildDownloadUrl(build),
    version: build.version,
    sha256: build.sha256,
    launchPath: build.launchPath,
    ...(installRoot ? { installRoot } : {}),
    folderName: slug,
    ...(build.fileSize > 0 ? { declaredSize: build.fileSize } : {}),
    ...(build.installSize > 0 ? { installedSize: build.installSize } : {}),
  };
}

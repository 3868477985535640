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
  /** The build's unpacked size in bytes: the host refuses an archive that unpacks to far more. */
  declaredSize?: number;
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
    ...(build.installSize > 0 ? { declaredSize: build.installSize } : {}),
  };
}

import { assetUrl } from "../../core/config/endpoints";
import type { GameBuild } from "./gameTypes";

/** Where a build's file is fetched from: the content store for hosted builds, else its own address. */
export function buildDownloadUrl(build: Pick<GameBuild, "distribution">): string {
  const { distribution } = build;
  return distribution.kind === "hosted" ? assetUrl(distribution.storageKey) : distribution.downloadUrl;
}

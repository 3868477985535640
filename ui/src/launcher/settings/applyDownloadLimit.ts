import { invokeCommand, isNativeHost } from "../../core/host/nativeHost";
import { limitInBytesPerSecond } from "./downloadLimit";

/** Hands the limit to the host, which applies it to running downloads at once. */
export async function applyDownloadLimit(megabytesPerSecond: number | null): Promise<void> {
  if (!isNativeHost()) return;
  await invokeCommand("set_download_limit", { bytesPerSecond: limitInBytesPerSecond(megabytesPerSecond) });
}

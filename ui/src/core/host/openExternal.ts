import { invokeCommand, isNativeHost } from "./nativeHost";

/** Opens an outside address: the system browser inside the host, a new tab (no opener, no referrer) in a browser. */
export async function openExternal(url: string): Promise<void> {
  if (!isNativeHost()) {
    window.open(url, "_blank", "noopener,noreferrer");
    return;
  }
  try {
    await invokeCommand("plugin:opener|open_url", { url });
  } catch (error) {
    console.error("[opener] could not open", url, error);
  }
}

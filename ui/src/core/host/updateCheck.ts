// Offers an available update once per page load (inside the host only).
import { askConfirm } from "./dialogs";
import { invokeCommand, isNativeHost } from "./nativeHost";

export interface AvailableUpdate {
  version: string;
  currentVersion: string;
  notes?: string | null;
  pubDate?: string | null;
}

export function updatePrompt(update: AvailableUpdate): string {
  const notes = update.notes ? `\n\n${update.notes}` : "";
  return `Version ${update.version} is available (you have ${update.currentVersion}).${notes}\n\nInstall and restart now?`;
}

export async function checkForUpdate(): Promise<void> {
  if (!isNativeHost()) return;
  try {
    const update = await invokeCommand<AvailableUpdate | null>("plugin:updater|check");
    if (!update) return;
    const accepted = await askConfirm(updatePrompt(update), {
      title: "Update available",
      kind: "info",
      okLabel: "Update",
      cancelLabel: "Later",
    });
    if (!accepted) return;
    await invokeCommand("plugin:updater|download_and_install");
    await invokeCommand("plugin:process|restart");
  } catch (error) {
    console.error("[updater] update check failed:", error);
  }
}

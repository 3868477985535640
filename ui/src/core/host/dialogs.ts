// The shell's message and folder dialogs.
import { invokeCommand, isNativeHost } from "./nativeHost";

export interface ConfirmOptions {
  title?: string;
  kind?: "info" | "warning" | "error";
  okLabel?: string;
  cancelLabel?: string;
}

/** Asks a yes/no question; true when the OK (or Yes) button was chosen. */
export async function askConfirm(message: string, options: ConfirmOptions = {}): Promise<boolean> {
  if (!isNativeHost()) return window.confirm(message);
  const { title, kind, okLabel, cancelLabel } = options;
  const customLabels = okLabel !== undefined || cancelLabel !== undefined;
  const answer = await invokeCommand<boolean>("plugin:dialog|message", {
    message,
    title,
    kind,
    ...(customLabels
      ? { buttons: "OkCancel", okLabel: okLabel ?? "Yes", cancelLabel: cancelLabel ?? "No" }
      : { buttons: "YesNo" }),
  });
  return answer === true;
}

export interface PickFolderOptions {
  title?: string;
  defaultPath?: string;
}

/** The shell's folder chooser; the chosen path, or null when cancelled (always null in a browser). */
export async function pickFolder(options: PickFolderOptions = {}): Promise<string | null> {
  if (!isNativeHost()) return null;
  const chosen = await invokeCommand<string | string[] | null>("plugin:dialog|open", {
    directory: true,
    multiple: false,
    title: options.title,
    defaultPath: options.defaultPath,
  });
  if (Array.isArray(chosen)) return chosen[0] ?? null;
  return chosen ?? null;
}

/** The application-data directory of the desktop app. */
export async function appDataDirectory(): Promise<string> {
  return await invokeCommand<string>("plugin:path|app_data_dir");
}

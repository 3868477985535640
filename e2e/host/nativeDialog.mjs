// The program's native message boxes (GTK dialogs outside the web view, which WebDriver cannot reach),
// found by their title on the test's X display and answered from the keyboard.
import { execFile } from "node:child_process";
import { promisify } from "node:util";

import { waitFor } from "./webdriver.mjs";

const run = promisify(execFile);

/** The ids of the shown windows titled exactly `title`. */
export async function visibleWindows(title) {
  try {
    const { stdout } = await run("xdotool", ["search", "--onlyvisible", "--name", `^${title}$`]);
    return stdout.split(/\s+/).filter(Boolean);
  } catch {
    return []; // xdotool exits 1 when nothing matches
  }
}

/** Waits for the box titled `title` and presses `key` in it: Return for its default button, Escape to decline. */
export async function answerNativeDialog(title, key, timeoutMs = 60000) {
  const [dialog] = await waitFor(async () => {
    const found = await visibleWindows(title);
    return found.length > 0 && found;
  }, timeoutMs, `the "${title}" dialog`);
  await run("xdotool", ["windowfocus", "--sync", dialog]);
  await run("xdotool", ["key", "--clearmodifiers", key]);
}

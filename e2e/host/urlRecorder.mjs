// The desktop's default handler for web addresses in a private home: a script that appends each
// address it is given to a file, standing in for the system browser.
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

export function installUrlRecorder(home) {
  const record = path.join(home.home, "opened-urls.txt");
  const recorder = path.join(home.home, "url-recorder");
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${record}'\n`);
  chmodSync(recorder, 0o755);
  mkdirSync(path.join(home.env.XDG_DATA_HOME, "applications"), { recursive: true });
  mkdirSync(home.env.XDG_CONFIG_HOME, { recursive: true });
  const schemes = ["http", "https"];
  writeFileSync(
    path.join(home.env.XDG_DATA_HOME, "applications/url-recorder.desktop"),
    `[Desktop Entry]\nType=Application\nName=URL recorder\nExec=${recorder} %u\nMimeType=${schemes.map((s) => `x-scheme-handler/${s};`).join("")}\n`,
  );
  writeFileSync(
    path.join(home.env.XDG_CONFIG_HOME, "mimeapps.list"),
    `[Default Applications]\n${schemes.map((s) => `x-scheme-handler/${s}=url-recorder.desktop\n`).join("")}`,
  );
  return { opened: () => (existsSync(record) ? readFileSync(record, "utf8").split("\n").filter(Boolean) : []) };
}

import fs from "node:fs";
import type { IncomingMessage, ServerResponse } from "node:http";
import path from "node:path";
import { escapeHtml, sendJson, sendText } from "../shared/http/respond.ts";
import { serveFile } from "../shared/http/serveFile.ts";
import { FILE_NAME, platformKey, readManifest, releaseDir } from "./releases.ts";
import { compareVersions, parseVersion } from "./versions.ts";

const UPDATE_PATH = /^\/launcher\/update\/([^/]+)\/([^/]+)\/([^/]+)$/;
const RELEASE_PATH = /^\/launcher\/release\/([^/]+)\/([^/]+)$/;
const DOWNLOAD_PATH = /^\/launcher\/download\/([^/]+)$/;

const safeDecode = (part: string) => {
  try {
    return decodeURIComponent(part);
  } catch {
    return part;
  }
};

const archiveType = (name: string) =>
  name.endsWith(".zip") ? "application/zip" : name.endsWith(".gz") ? "application/gzip" : "application/octet-stream";

/**
 * The desktop updater's endpoint `/launcher/update/{target}/{arch}/{current_version}` (204 when there is
 * nothing newer, else the JSON the updater reads), the signed archives it links to, and the launcher
 * download page.
 */
export function createUpdateRoutes(options: { dataDir: string; siteUrl: string }) {
  const siteUrl = options.siteUrl.replace(/\/+$/, "");

  function answerUpdateCheck(res: ServerResponse, target: string, arch: string, current: string): void {
    const currentVersion = parseVersion(current);
    if (!currentVersion) {
      sendJson(res, 400, { error: `"${current}" is not a version` });
      return;
    }
    const manifest = readManifest(options.dataDir);
    const release = manifest?.platforms[platformKey(target, arch)];
    const latest = manifest && parseVersion(manifest.version);
    if (!manifest || !release || !latest || compareVersions(latest, currentVersion) <= 0) {
      res.writeHead(204, { "cache-control": "no-store" });
      res.end();
      return;
    }
    sendJson(res, 200, {
      version: manifest.version,
      notes: manifest.notes,
      pub_date: manifest.pub_date,
      platforms: {
        [platformKey(target, arch)]: {
          url: `${siteUrl}/launcher/release/${release.file}`,
          signature: release.signature,
          // Releases published before sizes were recorded have none: the updater then applies its own ceiling.
          ...(typeof release.size === "number" ? { size: release.size } : {}),
        },
      },
    });
  }

  function answerDownloadPage(res: ServerResponse, os: string): void {
    const manifest = readManifest(options.dataDir);
    // The page is linked as /launcher/download/mac or /windows; the updater names macOS "darwin".
    const target = os === "mac" ? "darwin" : os;
    const builds = Object.entries(manifest?.platforms ?? {}).filter(([key]) => key.startsWith(`${target}-`));
    const items = builds
      .map(([key, build]) => `<li><a href="${escapeHtml(`${siteUrl}/launcher/release/${build.file}`)}">${escapeHtml(key)} — ${escapeHtml(manifest!.version)}</a></li>`)
      .join("");
    const body = items
      ? `<p>Latest desktop builds for ${escapeHtml(os)}:</p><ul>${items}</ul>`
      : `<p>No desktop build for ${escapeHtml(os)} is published on this platform yet. Build the desktop program from source (see the project's README).</p>`;
    sendText(
      res,
      200,
      `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>Talvo launcher</title></head><body><h1>Talvo Games &amp; Clubs</h1>${body}</body></html>`,
      "text/html; charset=utf-8",
    );
  }

  return async function handleUpdate(req: IncomingMessage, res: ServerResponse, url: URL): Promise<boolean> {
    if (!url.pathname.startsWith("/launcher/")) return false;
    if (req.method !== "GET" && req.method !== "HEAD") {
      sendJson(res, 405, { error: "Method not allowed" });
      return true;
    }
    let update: RegExpExecArray | null;
    let release: RegExpExecArray | null;
    let download: RegExpExecArray | null;
    if ((update = UPDATE_PATH.exec(url.pathname))) {
      const [target, arch, current] = update.slice(1).map(safeDecode);
      answerUpdateCheck(res, target, arch, current);
    } else if ((release = RELEASE_PATH.exec(url.pathname))) {
      const [version, name] = release.slice(1);
      const filePath = path.join(releaseDir(options.dataDir), version, name);
      const safe = [version, name].every((part) => FILE_NAME.test(part) && part !== "." && part !== "..");
      const stats = safe && fs.statSync(filePath, { throwIfNoEntry: false });
      if (!stats || !stats.isFile()) {
        sendJson(res, 404, { error: "No such release file" });
        return true;
      }
      await serveFile(req, res, {
        path: filePath,
        size: stats.size,
        contentType: archiveType(name),
        etag: `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}"`,
        lastModified: stats.mtime,
      });
    } else if ((download = DOWNLOAD_PATH.exec(url.pathname))) {
      answerDownloadPage(res, safeDecode(download[1]).toLowerCase());
    } else {
      sendJson(res, 404, { error: "Not found" });
    }
    return true;
  };
}

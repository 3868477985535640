import { createHash, randomBytes } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import type { Readable } from "node:stream";
import { readJsonFile, writeFileAtomic } from "../shared/files.ts";
import type { FileToServe } from "../shared/http/serveFile.ts";
import { isValidKey } from "./keys.ts";
import {
  deletionQuery,
  signaturesMatch,
  signDeletion,
  signUploadSlot,
  uploadQuery,
  type UploadSlot,
} from "./signing.ts";

export interface SignedUpload {
  uploadUrl: string;
  publicUrl: string;
  key: string;
  expiresAt: number;
}

export type UploadOutcome =
  | { ok: true; size: number; sha256: string }
  | { ok: false; status: 400 | 403 | 409 | 413 | 415; message: string };

interface ObjectMeta {
  contentType: string;
  sha256: string;
  uploadedAt: string;
}

/** Comparable form of a media type: case and blanks around parameters do not matter. */
function normalizeType(type: string): string {
  return type
    .split(";")
    .map((part) => part.trim())
    .filter(Boolean)
    .join("; ")
    .toLowerCase();
}

export class InvalidKeyError extends Error {
  constructor(key: string) {
    super(`invalid object key "${key}"`);
  }
}

/**
 * Objects on disk under `dir`: `objects/<key>` holds the bytes, `meta/<key>.json` the content type and
 * digest, `slots/` remembers upload slots already used, `incoming/` holds uploads in progress.
 */
export class ContentStore {
  readonly dir: string;
  readonly #hmacKey: string;
  readonly #siteUrl: string;

  constructor(options: { dir: string; hmacKey: string; siteUrl: string }) {
    this.dir = options.dir;
    this.#hmacKey = options.hmacKey;
    this.#siteUrl = options.siteUrl.replace(/\/+$/, "");
    for (const sub of ["objects", "meta", "slots", "incoming"]) fs.mkdirSync(path.join(this.dir, sub), { recursive: true });
    this.#forgetExpiredSlots();
  }

  publicUrl(key: string): string {
    this.#checkKey(key);
    return `${this.#siteUrl}/storage/o/${key}`;
  }

  signUpload(request: { key: string; contentType: string; maxBytes: number; ttlMs: number }): SignedUpload {
    this.#checkKey(request.key);
    if (!Number.isSafeInteger(request.maxBytes) || request.maxBytes <= 0) throw new Error("maxBytes must be a positive integer");
    const slot: UploadSlot = {
      key: request.key,
      exp: Date.now() + request.ttlMs,
      type: request.contentType,
      max: request.maxBytes,
    };
    return {
      uploadUrl: `${this.publicUrl(slot.key)}?${uploadQuery(this.#hmacKey, slot)}`,
      publicUrl: this.publicUrl(slot.key),
      key: slot.key,
      expiresAt: slot.exp,
    };
  }

  signDelete(key: string, ttlMs = 60_000): string {
    return `${this.publicUrl(key)}?${deletionQuery(this.#hmacKey, key, Date.now() + ttlMs)}`;
  }

  async put(key: string, bytes: Uint8Array, contentType: string): Promise<void> {
    this.#checkKey(key);
    const incoming = this.#incomingPath();
    fs.writeFileSync(incoming, bytes);
    this.#commit(key, incoming, contentType, createHash("sha256").update(bytes).digest("hex"));
  }

  /** What `serveFile` needs, or undefined when there is no such object. */
  stat(key: string): FileToServe | undefined {
    if (!isValidKey(key)) return undefined;
    const objectPath = path.join(this.dir, "objects", key);
    let stats: fs.Stats;
    try {
      stats = fs.statSync(objectPath);
    } catch {
      return undefined;
    }
    if (!stats.isFile()) return undefined;
    const meta = readJsonFile<ObjectMeta>(this.#metaPath(key));
    return {
      path: objectPath,
      size: stats.size,
      contentType: meta?.contentType ?? "application/octet-stream",
      etag: `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}"`,
      lastModified: stats.mtime,
    };
  }

  delete(key: string): boolean {
    this.#checkKey(key);
    const objectPath = path.join(this.dir, "objects", key);
    const existed = fs.existsSync(objectPath);
    fs.rmSync(objectPath, { force: true });
    fs.rmSync(this.#metaPath(key), { force: true });
    return existed;
  }

  /** Checks a signed deletion address's query. */
  deletionAllowed(key: string, query: URLSearchParams): boolean {
    const exp = Number(query.get("exp"));
    if (!isValidKey(key) || !Number.isSafeInteger(exp) || exp < Date.now()) return false;
    return signaturesMatch(signDeletion(this.#hmacKey, key, exp), query.get("sig") ?? "");
  }

  /**
   * Receives the body of a PUT to an upload slot. The slot must be signed, unexpired and unused; the
   * Content-Type must be the slot's; the body may not exceed the slot's size. A failed upload does not
   * use up the slot, so the client may retry it until it expires.
   */
  async acceptUpload(
    key: string,
    query: URLSearchParams,
    contentType: string | undefined,
    declaredLength: number | undefined,
    body: Readable,
  ): Promise<UploadOutcome> {
    if (!isValidKey(key)) return { ok: false, status: 400, message: "Invalid object key" };
    const slot: UploadSlot = {
      key,
      exp: Number(query.get("exp")),
      type: query.get("type") ?? "",
      max: Number(query.get("max")),
    };
    const signature = query.get("sig") ?? "";
    if (!Number.isSafeInteger(slot.exp) || !Number.isSafeInteger(slot.max) || !signature) {
      return { ok: false, status: 403, message: "Upload address is not signed" };
    }
    if (!signaturesMatch(signUploadSlot(this.#hmacKey, slot), signature)) {
      return { ok: false, status: 403, message: "Upload signature does not match" };
    }
    if (slot.exp < Date.now()) return { ok: false, status: 403, message: "Upload address has expired" };
    if (normalizeType(contentType ?? "") !== normalizeType(slot.type)) {
      return { ok: false, status: 415, message: `Content-Type must be ${slot.type}` };
    }
    if (declaredLength !== undefined && declaredLength > slot.max) {
      return { ok: false, status: 413, message: `Upload larger than ${slot.max} bytes` };
    }
    const slotMarker = path.join(this.dir, "slots", signature);
    try {
      fs.writeFileSync(slotMarker, String(slot.exp), { flag: "wx" });
    } catch {
      return { ok: false, status: 403, message: "Upload address has already been used" };
    }
    const incoming = this.#incomingPath();
    try {
      const received = await this.#receive(body, incoming, slot.max);
      if (received === "too-large") {
        fs.rmSync(slotMarker, { force: true });
        return { ok: false, status: 413, message: `Upload larger than ${slot.max} bytes` };
      }
      this.#commit(key, incoming, slot.type, received.sha256);
      return { ok: true, size: received.size, sha256: received.sha256 };
    } catch (error) {
      fs.rmSync(slotMarker, { force: true });
      if ((error as NodeJS.ErrnoException).code === "ENOTDIR" || (error as NodeJS.ErrnoException).code === "EISDIR") {
        return { ok: false, status: 409, message: "Key conflicts with an existing object" };
      }
      throw error;
    } finally {
      fs.rmSync(incoming, { force: true });
    }
  }

  async #receive(body: Readable, file: string, max: number): Promise<{ size: number; sha256: string } | "too-large"> {
    const hash = createHash("sha256");
    const out = fs.createWriteStream(file);
    let size = 0;
    try {
      for await (const chunk of body) {
        size += (chunk as Buffer).length;
        if (size > max) return "too-large";
        hash.update(chunk as Buffer);
        if (!out.write(chunk)) await new Promise<void>((resolve) => out.once("drain", () => resolve()));
      }
    } finally {
      await new Promise<void>((resolve, reject) => out.end((error?: Error | null) => (error ? reject(error) : resolve())));
    }
    return { size, sha256: hash.digest("hex") };
  }

  /** Moves a complete file into place; the metadata goes first so readers never see bytes without their type. */
  #commit(key: string, incoming: string, contentType: string, sha256: string): void {
    const objectPath = path.join(this.dir, "objects", key);
    fs.mkdirSync(path.dirname(objectPath), { recursive: true });
    const meta: ObjectMeta = { contentType, sha256, uploadedAt: new Date().toISOString() };
    writeFileAtomic(this.#metaPath(key), JSON.stringify(meta));
    fs.renameSync(incoming, objectPath);
  }

  #metaPath(key: string): string {
    return path.join(this.dir, "meta", `${key}.json`);
  }

  #incomingPath(): string {
    return path.join(this.dir, "incoming", randomBytes(12).toString("hex"));
  }

  #checkKey(key: string): void {
    if (!isValidKey(key)) throw new InvalidKeyError(key);
  }

  #forgetExpiredSlots(): void {
    const slotsDir = path.join(this.dir, "slots");
    for (const name of fs.readdirSync(slotsDir)) {
      const marker = path.join(slotsDir, name);
      if (Number(fs.readFileSync(marker, "utf8")) < Date.now()) fs.rmSync(marker, { force: true });
    }
  }
}

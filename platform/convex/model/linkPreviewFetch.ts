"use node";
// Fetches a web page for a link preview on the server, guarded against being pointed at the machine
// or network it runs in: only http(s); every address a host name resolves to must be a public
// unicast address, and the connection goes to the address that was checked (no second lookup a
// rebinding DNS server could answer differently); each redirect is checked again; the body is cut off
// at a size limit and the whole fetch at a time limit. The platform's own demo pages are the one
// exception, so previews work offline.
import { lookup as systemLookup, type LookupAddress } from "node:dns";
import http from "node:http";
import https from "node:https";
import type { LookupFunction } from "node:net";
import ipaddr from "ipaddr.js";
import { readPageTags } from "./openGraph";

export const PREVIEW_LIMITS = { bytes: 512 * 1024, timeoutMs: 5_000, redirects: 3 };

export class RefusedAddress extends Error {}

export type LinkPreviewResult = {
  url: string;
  title: string | null;
  description: string | null;
  image: string | null;
  siteName: string | null;
};

export type PreviewOptions = {
  /** The platform's own site; its pages under /demo/ may be fetched although they are on loopback. */
  siteUrl?: string;
  /** Name resolution, replaceable in tests. */
  resolve?: (host: string) => Promise<string[]>;
  limits?: Partial<typeof PREVIEW_LIMITS>;
};

const resolveSystem = (host: string) =>
  new Promise<string[]>((resolve, reject) =>
    systemLookup(host, { all: true, verbatim: true }, (error, addresses: LookupAddress[]) =>
      error ? reject(error) : resolve(addresses.map((entry) => entry.address)),
    ),
  );

/** Whether an address is an ordinary public one: not loopback, private, link-local, multicast, mapped… */
export function isPublicAddress(address: string): boolean {
  if (!ipaddr.isValid(address)) return false;
  return ipaddr.process(address).range() === "unicast";
}

function isOwnDemoPage(url: URL, siteUrl: string | undefined): boolean {
  if (siteUrl === undefined) return false;
  return url.origin === new URL(siteUrl).origin && url.pathname.startsWith("/demo/");
}

/** The address to connect to for `url`, or a refusal. Null: the platform's own page, connect as named. */
async function checkedAddress(url: URL, options: PreviewOptions): Promise<string | null> {
  if (url.protocol !== "http:" && url.protocol !== "https:") throw new RefusedAddress("Only http and https links can be previewed.");
  if (url.username !== "" || url.password !== "") throw new RefusedAddress("Links with credentials are not previewed.");
  if (isOwnDemoPage(url, options.siteUrl)) return null;
  const host = url.hostname.replace(/^\[(.*)\]$/, "$1");
  const addresses = ipaddr.isValid(host) ? [host] : await (options.resolve ?? resolveSystem)(host);
  if (addresses.length === 0 || !addresses.every(isPublicAddress)) {
    throw new RefusedAddress("This address cannot be previewed.");
  }
  return addresses[0];
}

type Response = { status: number; location?: string; contentType: string; body: Buffer };

function get(url: URL, address: string | null, limits: typeof PREVIEW_LIMITS, signal: AbortSignal): Promise<Response> {
  const pinned: LookupFunction | undefined =
    address === null
      ? undefined
      : (_host, options, callback) => {
          const family = address.includes(":") ? 6 : 4;
          if (options.all) callback(null, [{ address, family }]);
          else callback(null, address, family);
        };
  const client = url.protocol === "https:" ? https : http;
  return new Promise((resolve, reject) => {
    const request = client.get(
      url,
      {
        signal,
        lookup: pinned,
        headers: { "user-agent": "TalvoLinkPreview/1.0", accept: "text/html,application/xhtml+xml" },
      },
      (response) => {
        const chunks: Buffer[] = [];
        let size = 0;
        const finish = () => {
          resolve({
            status: response.statusCode ?? 0,
            location: response.headers.location,
            contentType: response.headers["content-type"] ?? "",
            body: Buffer.concat(chunks).subarray(0, limits.bytes),
          });
        };
        response.on("data", (chunk: Buffer) => {
          chunks.push(chunk);
          size += chunk.length;
          // The tags sit in the head: past the limit the page is read no further.
          if (size >= limits.bytes) {
            response.destroy();
            finish();
          }
        });
        response.on("end", finish);
        response.on("error", reject);
      },
    );
    request.on("error", reject);
  });
}

function charsetOf(contentType: string): string {
  const match = /charset\s*=\s*"?([\w.:-]+)/i.exec(contentType);
  try {
    return new TextDecoder(match?.[1] ?? "utf-8").encoding;
  } catch {
    return "utf-8";
  }
}

function absoluteImage(image: string | null, base: URL): string | null {
  if (image === null) return null;
  try {
    const url = new URL(image, base);
    return url.protocol === "http:" || url.protocol === "https:" ? url.href : null;
  } catch {
    return null;
  }
}

/**
 * The preview of a page, or null when it cannot be had (not HTML, an error status, a failed
 * connection, nothing to show). Refused addresses throw `RefusedAddress`.
 */
export async function fetchLinkPreview(address: string, options: PreviewOptions = {}): Promise<LinkPreviewResult | null> {
  const limits = { ...PREVIEW_LIMITS, ...options.limits };
  let url: URL;
  try {
    url = new URL(address.trim());
  } catch {
    throw new RefusedAddress("This is not a web address.");
  }
  const signal = AbortSignal.timeout(limits.timeoutMs);
  for (let hop = 0; hop <= limits.redirects; hop++) {
    let response: Response;
    try {
      response = await get(url, await checkedAddress(url, options), limits, signal);
    } catch (error) {
      if (error instanceof RefusedAddress) throw error;
      return null;
    }
    if (response.status >= 300 && response.status < 400 && response.location !== undefined) {
      url = new URL(response.location, url);
      continue;
    }
    if (response.status < 200 || response.status >= 300) return null;
    if (!/^(text\/html|application\/xhtml\+xml)/i.test(response.contentType)) return null;
    const tags = readPageTags(new TextDecoder(charsetOf(response.contentType)).decode(response.body));
    if (tags.title === null && tags.description === null && tags.image === null) return null;
    return { url: address.trim(), ...tags, image: absoluteImage(tags.image, url) };
  }
  return null;
}

// The "sessionToken" cookie that carries the session in a browser.

export const SESSION_COOKIE = "sessionToken";
const THIRTY_DAYS_SECONDS = 720 * 60 * 60;
const EPOCH = "Thu, 01 Jan 1970 00:00:00 GMT";

export interface PageLocation {
  hostname: string;
  protocol: string;
}

/** Loopback names and IP addresses take no Domain attribute: a parent domain would be meaningless there. */
function isHostOnly(hostname: string): boolean {
  if (hostname === "localhost" || hostname === "127.0.0.1") return true;
  return /^\d{1,3}(\.\d{1,3}){3}$/.test(hostname) || hostname.includes(":") || hostname.startsWith("[");
}

/** The parent domain that the cookie is shared with: "." and the host name without its first label. */
export function sessionCookieDomain(hostname: string): string | undefined {
  if (isHostOnly(hostname)) return undefined;
  const labels = hostname.split(".");
  // With two labels the parent would be a bare top-level domain, which browsers refuse: keep it host-only.
  if (labels.length < 3) return undefined;
  return `.${labels.slice(1).join(".")}`;
}

export function sessionCookie(token: string, location: PageLocation): string {
  const parts = [`${SESSION_COOKIE}=${token}`, "Path=/", `Max-Age=${THIRTY_DAYS_SECONDS}`, "SameSite=Lax"];
  const domain = sessionCookieDomain(location.hostname);
  if (domain) parts.push(`Domain=${domain}`);
  if (location.protocol === "https:") parts.push("Secure");
  return parts.join("; ");
}

/** Every domain a session cookie may have been written for: the host itself, then each parent but the top level. */
export function cookieClearingDomains(hostname: string): (string | undefined)[] {
  const domains: (string | undefined)[] = [undefined];
  if (isHostOnly(hostname)) return domains;
  const labels = hostname.split(".");
  for (let index = 1; index <= labels.length - 2; index += 1) domains.push(`.${labels.slice(index).join(".")}`);
  return domains;
}

export function clearingCookies(hostname: string): string[] {
  return cookieClearingDomains(hostname).map((domain) =>
    [`${SESSION_COOKIE}=`, "Path=/", `Expires=${EPOCH}`, "Max-Age=0", "SameSite=Lax", ...(domain ? [`Domain=${domain}`] : [])].join(
      "; ",
    ),
  );
}

/** The first "sessionToken=" value of a cookie string, or null. */
export function sessionTokenFromCookies(cookies: string): string | null {
  const match = /(?:^|;\s*)sessionToken=([^;]*)/.exec(cookies);
  return match && match[1] !== "" ? match[1] : null;
}

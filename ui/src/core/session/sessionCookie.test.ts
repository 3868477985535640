// @vitest-environment node
import { describe, expect, it } from "vitest";
import { clearingCookies, sessionCookie, sessionTokenFromCookies } from "./sessionCookie";

const BASE = "sessionToken=tok123; Path=/; Max-Age=2592000; SameSite=Lax";
const CLEAR = "sessionToken=; Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT; Max-Age=0; SameSite=Lax";

describe("session cookie", () => {
  it.each([
    { hostname: "localhost", protocol: "http:", written: BASE, cleared: [CLEAR] },
    { hostname: "127.0.0.1", protocol: "http:", written: BASE, cleared: [CLEAR] },
    { hostname: "talvo.gg", protocol: "https:", written: `${BASE}; Secure`, cleared: [CLEAR] },
    {
      hostname: "app.talvo.gg",
      protocol: "https:",
      written: `${BASE}; Domain=.talvo.gg; Secure`,
      cleared: [CLEAR, `${CLEAR}; Domain=.talvo.gg`],
    },
    {
      hostname: "dev.app.talvo.gg",
      protocol: "http:",
      written: `${BASE}; Domain=.app.talvo.gg`,
      cleared: [CLEAR, `${CLEAR}; Domain=.app.talvo.gg`, `${CLEAR}; Domain=.talvo.gg`],
    },
    // An IP address has no parent domain; a Domain attribute would make the browser drop the cookie.
    { hostname: "192.168.1.20", protocol: "http:", written: BASE, cleared: [CLEAR] },
  ])("$hostname over $protocol", ({ hostname, protocol, written, cleared }) => {
    expect(sessionCookie("tok123", { hostname, protocol })).toBe(written);
    expect(clearingCookies(hostname)).toEqual(cleared);
  });

  it("never clears the top-level label alone", () => {
    expect(clearingCookies("a.b.c.gg").some((cookie) => cookie.endsWith("Domain=.gg"))).toBe(false);
  });

  it.each([
    { cookies: "sessionToken=abc", token: "abc" },
    { cookies: "theme=dark; sessionToken=abc; other=1", token: "abc" },
    { cookies: "theme=dark;sessionToken=abc", token: "abc" },
    { cookies: "xsessionToken=abc", token: null },
    { cookies: "sessionToken=first; sessionToken=second", token: "first" },
    { cookies: "sessionToken=", token: null },
    { cookies: "", token: null },
  ])("reads $token from '$cookies'", ({ cookies, token }) => {
    expect(sessionTokenFromCookies(cookies)).toBe(token);
  });
});

import { afterEach, describe, expect, it, vi } from "vitest";
import { bytesToBase64 } from "../host/base64";
import { installFakeHost } from "../host/testing/fakeHost";
import { exchangeAccessToken } from "./accessToken";

const SITE = "http://site.test/";

describe("access-token exchange", () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    { case: "a 2xx answer's token", respond: () => Response.json({ token: "jwt" }), token: "jwt" },
    { case: "null for a 2xx answer without token", respond: () => Response.json({}), token: null },
    { case: "null for a 401", respond: () => new Response("no", { status: 401 }), token: null },
    { case: "null for a body that is not JSON", respond: () => new Response("oops"), token: null },
    {
      case: "null for a transport error",
      respond: () => {
        throw new TypeError("Failed to fetch");
      },
      token: null,
    },
  ])("answers $case", async ({ respond, token }) => {
    const fetchMock = vi.fn(async () => respond());
    vi.stubGlobal("fetch", fetchMock);
    expect(await exchangeAccessToken("session", SITE)).toBe(token);
    expect(fetchMock).toHaveBeenCalledWith("http://site.test/api/auth/convex/token", {
      method: "GET",
      headers: { Authorization: "Bearer session" },
    });
  });

  it("goes through the host's HTTP service inside the host", async () => {
    const pageFetch = vi.fn();
    vi.stubGlobal("fetch", pageFetch);
    const body = new TextEncoder().encode(JSON.stringify({ token: "jwt-host" }));
    const pieces = [bytesToBase64(new Uint8Array([...body, 0])), bytesToBase64(new Uint8Array([1]))];
    const host = installFakeHost({
      "plugin:http|fetch": () => 1,
      "plugin:http|fetch_send": () => ({ status: 200, statusText: "OK", url: SITE, headers: [], rid: 2 }),
      "plugin:http|fetch_read_body": () => pieces.shift(),
    });
    expect(await exchangeAccessToken("session", SITE)).toBe("jwt-host");
    expect(pageFetch).not.toHaveBeenCalled();
    const headers = new Map(host.callsTo("plugin:http|fetch")[0].headers as [string, string][]);
    expect(headers.get("authorization")).toBe("Bearer session");
  });
});

import { describe, expect, it } from "vitest";
import { base64ToBytes, bytesToBase64 } from "./base64";
import { hostFetch, REQUEST_CANCELLED } from "./hostFetch";
import { installFakeHost } from "./testing/fakeHost";

const text = (value: string) => new TextEncoder().encode(value);

/** A body piece as the host sends it: the bytes, then the end flag. */
const piece = (bytes: Uint8Array, ended: boolean) => bytesToBase64(new Uint8Array([...bytes, ended ? 1 : 0]));

interface FakeHttpOptions {
  status?: number;
  pieces?: string[];
  send?: () => Promise<unknown>;
  prepare?: () => Promise<unknown>;
}

function installHttpHost({ status = 200, pieces = [piece(new Uint8Array(), true)], send, prepare }: FakeHttpOptions = {}) {
  const remaining = [...pieces];
  return installFakeHost({
    "plugin:http|fetch": () => (prepare ? prepare() : 7),
    "plugin:http|fetch_send": () =>
      send
        ? send()
        : {
            status,
            statusText: "OK",
            url: "https://api.example.test/final",
            headers: [["content-type", "text/plain"], ["x-trace", "abc"]],
            rid: 8,
          },
    "plugin:http|fetch_read_body": () => {
      const next = remaining.shift();
      if (next === undefined) throw "body already read";
      return next;
    },
    "plugin:http|fetch_cancel": () => null,
    "plugin:http|fetch_cancel_body": () => null,
  });
}

const never = () => new Promise<never>(() => undefined);
const tick = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("hostFetch", () => {
  it("sends method, address, merged headers and the body as base64", async () => {
    const host = installHttpHost();
    await hostFetch("https://api.example.test/items", {
      method: "POST",
      headers: { Authorization: "Bearer t" },
      body: "hello",
      connectTimeout: 5000,
    });
    const [prepared] = host.callsTo("plugin:http|fetch");
    expect(prepared).toMatchObject({ method: "POST", url: "https://api.example.test/items", connectTimeout: 5000 });
    expect(new TextDecoder().decode(base64ToBytes(prepared.data as string))).toBe("hello");
    const headers = new Map(prepared.headers as [string, string][]);
    expect(headers.get("authorization")).toBe("Bearer t");
    expect(headers.get("content-type")).toBe("text/plain;charset=UTF-8");
  });

  it("sends no body for an empty request", async () => {
    const host = installHttpHost();
    await hostFetch("https://api.example.test/items");
    expect(host.callsTo("plugin:http|fetch")[0]).toMatchObject({ method: "GET", data: null });
  });

  it("streams the body until the end flag and drops the rest of the last piece", async () => {
    installHttpHost({ pieces: [piece(text("hel"), false), piece(text("lo"), false), piece(text("ignored"), true)] });
    const response = await hostFetch("https://api.example.test/items");
    expect(await response.text()).toBe("hello");
  });

  it("answers the host's status, address and headers, also on clones", async () => {
    installHttpHost({ pieces: [piece(text("{}"), false), piece(new Uint8Array(), true)] });
    const response = await hostFetch("https://api.example.test/items");
    const clone = response.clone();
    for (const answer of [response, clone]) {
      expect(answer.status).toBe(200);
      expect(answer.url).toBe("https://api.example.test/final");
      expect(answer.headers.get("x-trace")).toBe("abc");
    }
    expect(await clone.json()).toEqual({});
  });

  it.each([204, 205, 304])("has a null body for status %i and reads nothing", async (status) => {
    const host = installHttpHost({ status });
    const response = await hostFetch("https://api.example.test/items");
    expect(response.body).toBeNull();
    expect(host.callsTo("plugin:http|fetch_read_body")).toHaveLength(0);
  });

  it("fails at once for an already aborted signal without asking the host", async () => {
    const host = installHttpHost();
    const controller = new AbortController();
    controller.abort();
    await expect(hostFetch("https://api.example.test/items", { signal: controller.signal })).rejects.toThrow(
      REQUEST_CANCELLED,
    );
    expect(host.calls).toHaveLength(0);
  });

  it("cancels the prepared request when aborted while it is being sent", async () => {
    const host = installHttpHost({ send: never });
    const controller = new AbortController();
    const pending = hostFetch("https://api.example.test/items", { signal: controller.signal });
    await tick();
    controller.abort();
    await expect(pending).rejects.toThrow(REQUEST_CANCELLED);
    expect(host.callsTo("plugin:http|fetch_cancel")).toEqual([{ rid: 7 }]);
  });

  it("cancels a request whose id arrives after the abort", async () => {
    let giveId: (id: number) => void = () => undefined;
    const host = installHttpHost({ prepare: () => new Promise((resolve) => (giveId = resolve)) });
    const controller = new AbortController();
    const pending = hostFetch("https://api.example.test/items", { signal: controller.signal });
    await tick();
    controller.abort();
    await expect(pending).rejects.toThrow(REQUEST_CANCELLED);
    giveId(11);
    await tick();
    expect(host.callsTo("plugin:http|fetch_cancel")).toEqual([{ rid: 11 }]);
    expect(host.callsTo("plugin:http|fetch_send")).toHaveLength(0);
  });

  it("errors the body stream and drops the body when aborted while reading", async () => {
    const host = installHttpHost({ pieces: [piece(text("part"), false)] });
    const controller = new AbortController();
    const response = await hostFetch("https://api.example.test/items", { signal: controller.signal });
    const reader = response.body!.getReader();
    expect(new TextDecoder().decode((await reader.read()).value)).toBe("part");
    controller.abort();
    await expect(reader.read()).rejects.toThrow(REQUEST_CANCELLED);
    expect(host.callsTo("plugin:http|fetch_cancel_body")).toEqual([{ rid: 8 }]);
  });

  it("errors the stream and drops the body when a read fails", async () => {
    const host = installHttpHost({ pieces: [] });
    const response = await hostFetch("https://api.example.test/items");
    await expect(response.text()).rejects.toBe("body already read");
    expect(host.callsTo("plugin:http|fetch_cancel_body")).toEqual([{ rid: 8 }]);
  });

  it("rejects with the host's text when the address is not allowed", async () => {
    installFakeHost({
      "plugin:http|fetch": () => {
        throw "url not allowed on the configured scope: https://elsewhere.test/";
      },
    });
    await expect(hostFetch("https://elsewhere.test/")).rejects.toBe(
      "url not allowed on the configured scope: https://elsewhere.test/",
    );
  });
});

// Link previews against real HTTP servers on loopback: the platform's demo pages are read, every
// other way of reaching this machine or its network is refused before a byte is sent, and the size
// and time limits end a page that is too big or never finishes.
import assert from "node:assert/strict";
import http from "node:http";
import type { AddressInfo } from "node:net";
import { after, before, describe, test } from "node:test";
import { fetchLinkPreview, RefusedAddress } from "../model/linkPreviewFetch.ts";

const DEMO_PAGE = `<!doctype html><html><head><title>Fallback</title>
<meta property="og:title" content="Starfall &amp; Drift"><meta property="og:description" content="Dodge stars.">
<meta property="og:image" content="/storage/o/banner.svg"><meta property="og:site_name" content="Talvo Games">
</head><body><meta property="og:title" content="ignored after the head"></body></html>`;

async function listen(handler: http.RequestListener): Promise<{ server: http.Server; url: string; port: number }> {
  const server = http.createServer(handler);
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return { server, url: `http://127.0.0.1:${port}`, port };
}

describe("link previews", () => {
  let site: Awaited<ReturnType<typeof listen>>;
  let secret: Awaited<ReturnType<typeof listen>>;
  let secretHits = 0;

  before(async () => {
    secret = await listen((_req, res) => {
      secretHits++;
      res.writeHead(200, { "content-type": "text/html" }).end(`<meta property="og:title" content="internal">`);
    });
    site = await listen((req, res) => {
      const path = req.url ?? "/";
      if (path === "/demo/page") res.writeHead(200, { "content-type": "text/html; charset=utf-8" }).end(DEMO_PAGE);
      else if (path === "/demo/to-secret") res.writeHead(302, { location: `${secret.url}/admin` }).end();
      else if (path === "/demo/to-demo") res.writeHead(301, { location: "/demo/page" }).end();
      else if (path === "/demo/huge") {
        res.writeHead(200, { "content-type": "text/html" });
        res.write(`<head><meta property="og:title" content="Huge"></head><body>`);
        const chunk = "x".repeat(64 * 1024);
        const pump = () => {
          while (res.write(chunk)) if (res.destroyed) return;
          res.once("drain", pump);
        };
        res.on("close", () => res.removeAllListeners("drain"));
        pump();
      } else if (path === "/demo/stalls") {
        res.writeHead(200, { "content-type": "text/html" });
        res.write("<head><title>never ends");
      } else if (path === "/demo/image.png") res.writeHead(200, { "content-type": "image/png" }).end("png");
      else {
        secretHits++;
        res.writeHead(200, { "content-type": "text/html" }).end(`<meta property="og:title" content="private">`);
      }
    });
  });
  after(async () => {
    for (const { server } of [site, secret]) {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    }
  });

  test("reads the Open Graph tags of the platform's own demo pages, through their redirects", async () => {
    const expected = {
      title: "Starfall & Drift",
      description: "Dodge stars.",
      image: `${site.url}/storage/o/banner.svg`,
      siteName: "Talvo Games",
    };
    assert.deepEqual(await fetchLinkPreview(`${site.url}/demo/page`, { siteUrl: site.url }), { url: `${site.url}/demo/page`, ...expected });
    assert.deepEqual(await fetchLinkPreview(`${site.url}/demo/to-demo`, { siteUrl: site.url }), { url: `${site.url}/demo/to-demo`, ...expected });
    assert.equal(await fetchLinkPreview(`${site.url}/demo/image.png`, { siteUrl: site.url }), null);
  });

  test("refuses loopback, private, link-local and mapped addresses, other schemes and credentials", async () => {
    const port = secret.port;
    const loopbackName = async () => ["127.0.0.1"];
    const cases: [string, string, ((host: string) => Promise<string[]>)?][] = [
      ["loopback", `http://127.0.0.1:${port}/`],
      ["IPv6 loopback", `http://[::1]:${port}/`],
      ["hexadecimal loopback", `http://0x7f000001:${port}/`],
      ["decimal loopback", `http://2130706433:${port}/`],
      ["short loopback", `http://127.1:${port}/`],
      ["IPv4-mapped IPv6 loopback", `http://[::ffff:127.0.0.1]:${port}/`],
      ["unspecified address", `http://0.0.0.0:${port}/`],
      ["localhost by name", `http://localhost:${port}/`],
      ["a name that resolves to loopback", `http://rebind.example:${port}/`, loopbackName],
      ["a name with one private address among public ones", `http://mixed.example:${port}/`, async () => ["93.184.216.34", "10.0.0.7"]],
      ["private network", "http://10.1.2.3/"],
      ["private network 192.168", "http://192.168.1.1/"],
      ["cloud metadata (link-local)", "http://169.254.169.254/latest/meta-data/"],
      ["IPv6 unique local", "http://[fd00::1]/"],
      ["NAT64 of loopback", "http://[64:ff9b::7f00:1]/"],
      ["multicast", "http://224.0.0.1/"],
      ["the site outside its demo pages", `${site.url}/storage/o/secret`],
      ["a dot-dot climb out of the demo pages", `${site.url}/demo/../storage/o/secret`],
      ["an escaped climb out of the demo pages", `${site.url}/demo/%2e%2e/storage/o/secret`],
      ["the site's host on another port", `http://127.0.0.1:${port}/demo/page`],
      ["a file", "file:///etc/passwd"],
      ["ftp", "ftp://example.com/"],
      ["credentials", "http://user:pass@example.com/"],
      ["not an address", "not a url"],
    ];
    for (const [name, url, resolve] of cases) {
      await assert.rejects(fetchLinkPreview(url, { siteUrl: site.url, resolve }), RefusedAddress, name);
    }
    assert.equal(secretHits, 0);
  });

  test("checks every redirect: a demo page sending the fetch to loopback is refused", async () => {
    await assert.rejects(fetchLinkPreview(`${site.url}/demo/to-secret`, { siteUrl: site.url }), RefusedAddress);
    assert.equal(secretHits, 0);
  });

  test("stops reading at the size limit and gives up at the time limit", async () => {
    const huge = await fetchLinkPreview(`${site.url}/demo/huge`, { siteUrl: site.url, limits: { bytes: 256 * 1024 } });
    assert.equal(huge?.title, "Huge");
    assert.equal(await fetchLinkPreview(`${site.url}/demo/stalls`, { siteUrl: site.url, limits: { timeoutMs: 300 } }), null);
  });
});

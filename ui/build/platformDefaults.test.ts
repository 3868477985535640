// @vitest-environment node
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import { publicConfigPath, resolveBuildSettings } from "./platformDefaults";

const dirs: string[] = [];
function configFile(content: string): string {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "talvo-config-"));
  dirs.push(dir);
  const file = path.join(dir, "public-config.json");
  fs.writeFileSync(file, content);
  return file;
}

describe("build settings", () => {
  afterEach(() => dirs.splice(0).forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));

  it("takes an explicit variable first, then the public config, then the loopback default", () => {
    const file = configFile(
      JSON.stringify({ backendUrl: "http://10.0.0.5:3210", siteUrl: "http://10.0.0.5:3211", chain: { chainId: 31337, addresses: { token: "0xabc" } } }),
    );
    const settings = resolveBuildSettings({ VITE_SITE_URL: "https://site.example.test" }, file);
    expect(settings.VITE_SITE_URL).toBe("https://site.example.test");
    expect(settings.VITE_BACKEND_URL).toBe("http://10.0.0.5:3210");
    expect(settings.VITE_ASSET_BASE_URL).toBe("http://127.0.0.1:3211/storage/o");
    expect(settings.VITE_CHAIN_ID).toBe("31337");
    expect(JSON.parse(settings.VITE_CHAIN_ADDRESSES)).toEqual({ token: "0xabc" });
  });

  it("uses the defaults without a file and refuses a malformed one", () => {
    expect(resolveBuildSettings({}, "/nonexistent/public-config.json").VITE_BACKEND_URL).toBe("http://127.0.0.1:3210");
    expect(() => resolveBuildSettings({}, configFile("{oops"))).toThrow(/is not valid JSON/);
  });

  it.each([
    { env: { TALVO_PUBLIC_CONFIG: "none" }, file: undefined },
    { env: { TALVO_PUBLIC_CONFIG: "/etc/talvo.json" }, file: "/etc/talvo.json" },
    { env: { TALVO_PLATFORM_DATA: "/srv/data" }, file: "/srv/data/public-config.json" },
    { env: {}, file: "/repo/platform/.data/public-config.json" },
  ])("reads the public config from $file", ({ env, file }) => {
    expect(publicConfigPath(env, "/repo")).toBe(file);
  });
});

import fs from "node:fs";
import path from "node:path";
import { afterEach, describe, expect, it } from "vitest";

// The script that index.html runs before the stylesheet loads, exactly as shipped.
const html = fs.readFileSync(path.resolve(__dirname, "../../../index.html"), "utf8");
const script = /<script id="theme-head-script">([\s\S]*?)<\/script>/.exec(html)?.[1] ?? "";

function paint({ stored, systemDark, storageFails = false }: { stored?: string; systemDark: boolean; storageFails?: boolean }) {
  document.documentElement.className = "";
  const fakeWindow = {
    localStorage: {
      getItem(key: string) {
        if (storageFails) throw new Error("storage is blocked");
        return key === "oru-theme" ? (stored ?? null) : null;
      },
    },
    matchMedia: (query: string) => ({ matches: query === "(prefers-color-scheme: dark)" && systemDark }),
  };
  new Function("window", "document", script)(fakeWindow, document);
  return document.documentElement.classList.contains("dark");
}

const persisted = (theme: string) => JSON.stringify({ state: { theme }, version: 0 });

describe("theme painted before load", () => {
  afterEach(() => void (document.documentElement.className = ""));

  it.each([
    { case: "stored light beats a dark system", stored: persisted("light"), systemDark: true, dark: false },
    { case: "stored dark beats a light system", stored: persisted("dark"), systemDark: false, dark: true },
    { case: "stored system follows a dark system", stored: persisted("system"), systemDark: true, dark: true },
    { case: "missing key follows a dark system", stored: undefined, systemDark: true, dark: true },
    { case: "missing key follows a light system", stored: undefined, systemDark: false, dark: false },
    { case: "state without a theme follows the system", stored: '{"state":{},"version":0}', systemDark: true, dark: true },
    { case: "malformed JSON paints light", stored: "{not json", systemDark: true, dark: false },
    { case: "a bare string follows the system", stored: '"dark"', systemDark: false, dark: false },
  ])("$case", ({ stored, systemDark, dark }) => {
    expect(paint({ stored, systemDark })).toBe(dark);
  });

  it("paints light when storage cannot be read", () => {
    expect(paint({ systemDark: true, storageFails: true })).toBe(false);
  });

  it("sets the page title and one empty root element", () => {
    expect(html).toContain("<title>Talvo Games &amp; Clubs</title>");
    expect(html).toMatch(/<div id="root"><\/div>/);
    // The script must run before the stylesheet and the bundle.
    expect(html.indexOf('id="theme-head-script"')).toBeLessThan(html.indexOf('type="module"'));
  });
});

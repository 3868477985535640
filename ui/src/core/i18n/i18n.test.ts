import { describe, expect, it, vi } from "vitest";

async function freshI18n() {
  vi.resetModules();
  return (await import("./i18n")).i18n;
}

describe("translation service", () => {
  it("sets the document's direction and language on every change", async () => {
    const i18n = await freshI18n();
    await i18n.changeLanguage("ar");
    expect(document.documentElement.dir).toBe("rtl");
    expect(document.documentElement.lang).toBe("ar");
    expect(localStorage.getItem("oru-lang")).toBe("ar");
    await i18n.changeLanguage("en");
    expect(document.documentElement.dir).toBe("ltr");
    expect(document.documentElement.lang).toBe("en");
  });

  it("starts with the stored language", async () => {
    localStorage.setItem("oru-lang", "ko");
    const i18n = await freshI18n();
    expect(i18n.resolvedLanguage).toBe("ko");
    expect(document.documentElement.lang).toBe("ko");
  });

  it("restricts the browser's language to the supported ones, else English", async () => {
    vi.spyOn(navigator, "languages", "get").mockReturnValue(["ja-JP", "en-US"]);
    expect((await freshI18n()).resolvedLanguage).toBe("ja");
    localStorage.clear();
    vi.spyOn(navigator, "languages", "get").mockReturnValue(["fr-FR"]);
    vi.spyOn(navigator, "language", "get").mockReturnValue("fr-FR");
    const i18n = await freshI18n();
    expect(i18n.resolvedLanguage).toBe("en");
    expect(document.documentElement.dir).toBe("ltr");
  });
});

import { describe, expect, it, vi } from "vitest";

// Each case loads the theme store afresh, the way a page load would.
async function freshThemeStore() {
  vi.resetModules();
  return (await import("./themeStore")).themeStore;
}

describe("persisted stores", () => {
  it("merges a stored version-0 object over the defaults", async () => {
    localStorage.setItem("oru-theme", JSON.stringify({ state: { theme: "dark" }, version: 0 }));
    const store = await freshThemeStore();
    expect(store.getState().theme).toBe("dark");
    expect(store.persist.hasHydrated()).toBe(true);
  });

  it("keeps the defaults and reports an error for another version", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    localStorage.setItem("oru-theme", JSON.stringify({ state: { theme: "dark" }, version: 3 }));
    const store = await freshThemeStore();
    expect(store.getState().theme).toBe("system");
    expect(error).toHaveBeenCalled();
  });

  it("keeps the defaults for a malformed value", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    localStorage.setItem("oru-theme", "{not json");
    const store = await freshThemeStore();
    expect(store.getState().theme).toBe("system");
  });

  it("writes only the persisted fields as {state, version: 0}", async () => {
    const store = await freshThemeStore();
    store.getState().setTheme("light");
    expect(JSON.parse(localStorage.getItem("oru-theme")!)).toEqual({ state: { theme: "light" }, version: 0 });
  });

  it("works in memory and warns on each change when storage is unavailable", async () => {
    const original = Object.getOwnPropertyDescriptor(window, "localStorage")!;
    Object.defineProperty(window, "localStorage", {
      configurable: true,
      get: () => {
        throw new Error("denied");
      },
    });
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    try {
      const store = await freshThemeStore();
      store.getState().setTheme("dark");
      store.getState().setTheme("light");
      expect(store.getState().theme).toBe("light");
      expect(warn).toHaveBeenCalledTimes(2);
    } finally {
      Object.defineProperty(window, "localStorage", original);
    }
  });
});

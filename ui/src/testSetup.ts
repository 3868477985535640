import { afterEach } from "vitest";

// Test files of plain logic run in the node environment (a `// @vitest-environment node` header):
// they have no DOM to clean up and skip loading the DOM testing libraries.
if (typeof document !== "undefined") {
  await import("@testing-library/jest-dom/vitest");
  const { cleanup, configure } = await import("@testing-library/react");

  // findBy/waitFor give up after one second by default; the shared two-core build machines render a
  // dialog after a debounce slower than that now and then.
  configure({ asyncUtilTimeout: 5_000 });

  afterEach(() => {
    cleanup();
    window.localStorage.clear();
    delete window.__TALVO_HOST__;
  });
}

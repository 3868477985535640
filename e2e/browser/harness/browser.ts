// Debian's Chromium, driven by playwright-core; no browser is ever downloaded. Each launch runs on a
// fresh temporary profile that playwright makes and removes.
import { chromium, type Browser, type BrowserContext } from "playwright-core";

const CHROMIUM = process.env.TALVO_CHROMIUM ?? "/usr/bin/chromium";

const FLAGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

export interface BrowserSession {
  browser: Browser;
  newContext: () => Promise<BrowserContext>;
  close: () => Promise<void>;
}

export async function launchBrowser(): Promise<BrowserSession> {
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: FLAGS });
  return {
    browser,
    newContext: () => browser.newContext({ viewport: { width: 1280, height: 800 } }),
    close: () => browser.close(),
  };
}

// The developer portal in a browser: a new account asks for developer access, the demo administrator
// approves it through the backend, and the new developer fills a draft game's page (thumbnail, gallery,
// a Windows build whose contents, hash and upload the page works out itself) and submits it for review.
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, inject, it } from "vitest";
import { createVerifiedAccount, ONE_PIXEL_PNG as PNG, passwordSessionToken, uniqueEmail } from "./harness/accounts.ts";
import { backendCaller, backendUrlIn, demoPassword } from "./harness/backendCalls.ts";
import { launchBrowser, type BrowserSession } from "./harness/browser.ts";
import { outputDir } from "./harness/paths.ts";
import { dialog, signInWithToken, WAIT, waitForText } from "./harness/ui.ts";

const uiUrl = inject("uiUrl");
const siteUrl = inject("siteUrl");
const dataDir = inject("platformDataDir");
const ADMIN_EMAIL = "admin@talvo.test";

let session: BrowserSession;
let workDir = "";
beforeAll(async () => {
  session = await launchBrowser();
  workDir = fs.mkdtempSync(path.join(os.tmpdir(), "talvo-developer-e2e-"));
});
afterAll(async () => {
  await session?.close();
  fs.rmSync(workDir, { recursive: true, force: true });
});

/** One query as the signed-in user of `token`, over the backend's HTTP API. */
async function query(token: string, name: string, args: object): Promise<unknown> {
  const exchange = await fetch(`${siteUrl}/api/auth/convex/token`, { headers: { authorization: `Bearer ${token}` } });
  const { token: accessToken } = (await exchange.json()) as { token: string };
  const response = await fetch(`${backendUrlIn(dataDir)}/api/query`, {
    method: "POST",
    headers: { "content-type": "application/json", authorization: `Bearer ${accessToken}` },
    body: JSON.stringify({ path: name, format: "json", args }),
  });
  const reply = (await response.json()) as { status: string; value?: unknown; errorMessage?: string };
  if (reply.status !== "success") throw new Error(`${name}: ${reply.errorMessage}`);
  return reply.value;
}

/** A Windows build: an installer beside the game, so the page has to pick the right program. */
function windowsBuild(): { file: string; sha256: string; installSize: number } {
  const root = path.join(workDir, "build");
  fs.mkdirSync(path.join(root, "Game"), { recursive: true });
  fs.writeFileSync(path.join(root, "setup.exe"), "installer");
  fs.writeFileSync(path.join(root, "Game", "Game.exe"), "the game itself");
  fs.writeFileSync(path.join(root, "Game", "data.pak"), Buffer.alloc(5000, 7));
  const file = path.join(workDir, "star-miner-win.zip");
  execFileSync("zip", ["-q", "-r", file, "setup.exe", "Game"], { cwd: root });
  const sha256 = createHash("sha256").update(fs.readFileSync(file)).digest("hex");
  return { file, sha256, installSize: "installer".length + "the game itself".length + 5000 };
}

const shot = (page: Page, name: string) => page.screenshot({ path: path.join(outputDir, `developer-${name}.png`), fullPage: true });

describe("the developer portal", () => {
  it("takes a new developer from the access request to a game submitted for review", async () => {
    const stamp = Date.now().toString(36);
    const organization = `Star Forge ${stamp}`;
    const title = `Star Miner ${stamp}`;
    const developerToken = await createVerifiedAccount(siteUrl, uiUrl, {
      email: uniqueEmail("portal-dev"),
      password: "correct horse battery",
      name: "Devi Developer",
    });
    const context = await session.newContext();
    context.setDefaultTimeout(WAIT.timeout);
    await signInWithToken(context, uiUrl, developerToken);
    const page = await context.newPage();
    await page.setViewportSize({ width: 1280, height: 900 });

    // Not yet a developer: the portal sends the account to the landing page, which asks for access.
    await page.goto(`${uiUrl}/developer`);
    await page.waitForURL(`${uiUrl}/developer/request`);
    await page.getByRole("button", { name: "Sign up Today" }).first().click();
    const request = dialog(page);
    await request.getByText("Become a developer").waitFor();
    await request.getByRole("button", { name: "Submit request" }).click();
    await request.getByText("Organization name is required").waitFor();
    await request.getByText("Please select your country").waitFor();
    await request.getByLabel("Organization name").fill(organization);
    await request.getByLabel("Country").selectOption("Finland");
    await request.getByRole("button", { name: "Submit request" }).click();
    await request.getByText("Request submitted").waitFor();
    await request.getByRole("button", { name: "Got it" }).click();

    const adminToken = await passwordSessionToken(siteUrl, uiUrl, ADMIN_EMAIL, demoPassword(dataDir, ADMIN_EMAIL));
    const requests = (await query(adminToken, "developers:listDevelopers", {})) as { _id: string; organizationName: string }[];
    const requestId = requests.find((entry) => entry.organizationName === organization)?._id;
    expect(requestId).toBeDefined();
    await (await backendCaller(backendUrlIn(dataDir), siteUrl, adminToken)).mutation("developers:approveDeveloper", { requestId });

    // Approved: the overview opens, empty; a new game's page asks for the desktop program in a browser.
    await expect
      .poll(async () => {
        await page.goto(`${uiUrl}/developer`);
        await page.waitForLoadState("networkidle");
        return page.url();
      }, WAIT)
      .toBe(`${uiUrl}/developer`);
    await waitForText(page, "You haven't created any games yet.");
    await page.goto(`${uiUrl}/developer/add`);
    await waitForText(page, "Launcher Required");

    const developer = await backendCaller(backendUrlIn(dataDir), siteUrl, developerToken);
    const gameId = (await developer.mutation("games:createGame", {
      title,
      slug: `star-miner-${stamp}`,
      shortDescription: "Mine the stars",
      description: "A game made in a browser test.",
      developer: "Star Forge",
      publisher: "Star Forge",
      genres: ["Space"],
      tags: [],
      releaseStatus: "released",
      earlyAccess: false,
      price: 1499,
      platforms: { windows: true, macos: false, android: false, ios: false },
    })) as string;

    await page.goto(`${uiUrl}/developer/games`);
    const row = page.getByRole("row").filter({ hasText: title });
    await row.getByText("Missing: thumbnail, Windows build").waitFor();
    await row.getByRole("link", { name: new RegExp(title) }).click();
    await page.waitForURL(`${uiUrl}/developer/games/${gameId}`);
    await expect(page.getByRole("button", { name: "Submit for review" }).isDisabled()).resolves.toBe(true);

    await page.getByLabel("Thumbnail file").setInputFiles({ name: "card.png", mimeType: "image/png", buffer: PNG });
    await page.getByRole("region", { name: "Thumbnail" }).getByText("Set", { exact: true }).waitFor();

    await page.getByLabel("Media files").setInputFiles([
      { name: "one.png", mimeType: "image/png", buffer: PNG },
      { name: "two.png", mimeType: "image/png", buffer: PNG },
    ]);
    await expect.poll(() => page.getByTestId("media-item").count(), WAIT).toBe(2);
    await waitForText(page, "2/20 used");

    const build = windowsBuild();
    const windows = page.getByTestId("builds-windows");
    await windows.getByLabel("Version *").fill("1.0.0");
    await windows.getByLabel("Build archive").setInputFiles(build.file);
    await windows.getByText("Uploaded", { exact: true }).waitFor();
    await expect.poll(() => windows.getByLabel("SHA-256 *").inputValue(), WAIT).toBe(build.sha256);
    expect(await windows.getByLabel("Launch Path *").inputValue()).toBe("Game/Game.exe");
    expect(await windows.getByLabel("Install Size (bytes)").inputValue()).toBe(String(build.installSize));
    await shot(page, "build-form");
    await windows.getByRole("button", { name: "Save build" }).click();
    await windows.getByText("v1.0.0 (hosted)").waitFor();

    await page.getByRole("button", { name: "Submit for review" }).click();
    await waitForText(page, "This game is currently in review and cannot be edited at this time.");
    await shot(page, "in-review");

    const stored = (await query(developerToken, "games:getGame", { gameId })) as {
      status: string;
      media: unknown[];
      builds: { sha256: string; launchPath: string; installSize: number; fileSize: number }[];
    };
    expect(stored.status).toBe("pending_review");
    expect(stored.media).toHaveLength(2);
    expect(stored.builds).toMatchObject([
      {
        sha256: build.sha256,
        launchPath: "Game/Game.exe",
        installSize: build.installSize,
        fileSize: fs.statSync(build.file).size,
      },
    ]);
  });
});

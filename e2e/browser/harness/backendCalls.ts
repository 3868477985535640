// Calls to the platform's backend functions over its HTTP API, for tests that prepare data as another
// user would (a developer submitting a game) before a screen is driven in the browser.
import fs from "node:fs";
import path from "node:path";

export interface BackendCaller {
  mutation: (name: string, args: object) => Promise<unknown>;
  action: (name: string, args: object) => Promise<unknown>;
}

export const backendUrlIn = (dataDir: string): string =>
  (JSON.parse(fs.readFileSync(path.join(dataDir, "public-config.json"), "utf8")) as { backendUrl: string }).backendUrl;

/** A demo account's password from the platform's data folder (one "e-mail, password, role" line each). */
export function demoPassword(dataDir: string, email: string): string {
  const lines = fs.readFileSync(path.join(dataDir, "demo-accounts.txt"), "utf8").split("\n");
  const line = lines.find((entry) => entry.split("\t")[0] === email);
  if (!line) throw new Error(`${email} is not a demo account`);
  return line.split("\t")[1];
}

/** Exchanges a session token for the backend's access token, as the UI does. */
async function accessToken(siteUrl: string, sessionToken: string): Promise<string> {
  const response = await fetch(`${siteUrl}/api/auth/convex/token`, { headers: { authorization: `Bearer ${sessionToken}` } });
  const body = (await response.json()) as { token?: string };
  if (!response.ok || !body.token) throw new Error(`the access token exchange answered ${response.status}`);
  return body.token;
}

export async function backendCaller(backendUrl: string, siteUrl: string, sessionToken: string): Promise<BackendCaller> {
  const token = await accessToken(siteUrl, sessionToken);
  const call = (kind: "mutation" | "action") => async (name: string, args: object) => {
    const response = await fetch(`${backendUrl}/api/${kind}`, {
      method: "POST",
      headers: { "content-type": "application/json", authorization: `Bearer ${token}` },
      body: JSON.stringify({ path: name, format: "json", args }),
    });
    const reply = (await response.json()) as { status?: string; value?: unknown; errorMessage?: string; message?: string };
    if (reply.status !== "success") throw new Error(`${name}: ${reply.errorMessage ?? reply.message ?? response.status}`);
    return reply.value;
  };
  return { mutation: call("mutation"), action: call("action") };
}

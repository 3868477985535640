// Talks to the local platform the way a signed-in client does: e-mail sign-in, the access-token
// exchange, and backend functions over HTTP. The launcher tests use it to prepare what a developer or
// an earlier session would have left behind.
import { readFileSync } from "node:fs";
import path from "node:path";

const ORIGIN = "talvo-app://localhost";

export function platformEndpoints(dataDir) {
  const config = JSON.parse(readFileSync(path.join(dataDir, "public-config.json"), "utf8"));
  return { backendUrl: config.backendUrl, siteUrl: config.siteUrl, assetBaseUrl: config.assetBaseUrl };
}

/** Signs in with e-mail and password; answers a client bound to that account. */
export async function signedInClient(endpoints, { email, password }) {
  const response = await fetch(`${endpoints.siteUrl}/api/auth/sign-in/email`, {
    method: "POST",
    headers: { "content-type": "application/json", origin: ORIGIN },
    body: JSON.stringify({ email, password }),
  });
  const body = await response.json().catch(() => ({}));
  const sessionToken = response.headers.get("set-auth-token") ?? body.token;
  if (!response.ok || !sessionToken) throw new Error(`sign-in of ${email} failed: ${response.status} ${JSON.stringify(body)}`);
  const exchange = await fetch(`${endpoints.siteUrl}/api/auth/convex/token`, {
    headers: { authorization: `Bearer ${sessionToken}`, origin: ORIGIN },
  });
  const { token } = await exchange.json();
  if (!token) throw new Error(`no access token for ${email}`);

  const call = async (kind, functionPath, args = {}) => {
    const reply = await fetch(`${endpoints.backendUrl}/api/${kind}`, {
      method: "POST",
      headers: { "content-type": "application/json", authorization: `Bearer ${token}` },
      body: JSON.stringify({ path: functionPath, args, format: "json" }),
    });
    const body = await reply.json();
    if (body.status !== "success") throw new Error(`${functionPath}: ${body.errorMessage ?? body.message ?? reply.status}`);
    return body.value;
  };
  return {
    sessionToken,
    query: (functionPath, args) => call("query", functionPath, args),
    mutation: (functionPath, args) => call("mutation", functionPath, args),
    action: (functionPath, args) => call("action", functionPath, args),
  };
}

// A tiny stand-in for the auth service: an RS256 key pair whose public half
// is served as a JWKS on loopback, and a way to sign access tokens with it.
import { createServer, type Server } from "node:http";
import { exportJWK, generateKeyPair, SignJWT, type CryptoKey } from "jose";

export const TEST_ISSUER = "http://127.0.0.1:3211";
export const TEST_AUDIENCE = "convex";

export interface TestAuthServer {
  jwksUrl: string;
  sign(claims: { sub: string; email?: string; name?: string }, options?: { expiresIn?: string | number; issuedAt?: number }): Promise<string>;
  close(): Promise<void>;
}

export async function startAuthServer(): Promise<TestAuthServer> {
  const { publicKey, privateKey } = await generateKeyPair("RS256");
  const jwk = { ...(await exportJWK(publicKey)), kid: "test-key", alg: "RS256", use: "sig" };
  const server: Server = createServer((_request, response) => {
    response.writeHead(200, { "Content-Type": "application/json" });
    response.end(JSON.stringify({ keys: [jwk] }));
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const address = server.address() as { port: number };
  return {
    jwksUrl: `http://127.0.0.1:${address.port}/jwks`,
    sign: async ({ sub, ...claims }, options = {}) =>
      new SignJWT(claims)
        .setProtectedHeader({ alg: "RS256", kid: "test-key" })
        .setSubject(sub)
        .setIssuer(TEST_ISSUER)
        .setAudience(TEST_AUDIENCE)
        .setIssuedAt(options.issuedAt)
        .setExpirationTime(options.expiresIn ?? "15m")
        .sign(privateKey as CryptoKey),
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}

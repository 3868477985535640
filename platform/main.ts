/**
 * Starts the local platform: secrets → site (auth, content store, update endpoint, outbox) → backend →
 * seed → chain → platform API service → marketplace service. Pieces whose entry is missing are skipped
 * with a note; a piece that is there but fails to load stops the start.
 *
 *   node --import tsx main.ts              run everything until SIGINT/SIGTERM
 *   node --import tsx main.ts --init-only  only create the data folder, secrets and public-config.json
 */
import path from "node:path";
import { ensureDemoAccounts } from "./auth/demoAccounts.ts";
import { createMailer } from "./auth/mailer.ts";
import { createAuthService } from "./auth/service.ts";
import { backendSink } from "./auth/sync.ts";
import { ContentStore } from "./content/store.ts";
import { seedDemoLedger } from "./points/demoLedger.ts";
import { startMarketplaceService } from "./marketplace/server.ts";
import { backendClubPosts } from "./points/posts.ts";
import { startPointsService } from "./points/server.ts";
import { LOOPBACK, platformDir, readPlatformConfig, type PlatformConfig } from "./shared/config.ts";
import { loadPiece } from "./shared/pieces.ts";
import { makePrivate } from "./shared/privateFolder.ts";
import { ensureSecrets, readPublicConfig, writePublicConfig, type PublicConfig, type Secrets } from "./shared/secrets.ts";
import { startSite } from "./site/site.ts";

const log = (line: string) => console.log(line);
/**
 * Codes and the demo passwords are a development convenience for the person who started the platform:
 * they show on a terminal, never in a log written to a file (scripts/run.sh writes one).
 */
const onConsole = process.stdout.isTTY === true;
const announce = (service: string, address: string, detail = "") =>
  log(`[main] ${service.padEnd(8)} ${address}${detail ? `  ${detail}` : ""}`);

type PlannedChain = (rpcUrl: string) => NonNullable<PublicConfig["chain"]>;

/**
 * The chain section to write before the chain runs: none when an earlier run recorded one (it is kept),
 * else the addresses a fresh chain will have, so that a UI built now already knows its contracts.
 */
async function chainBeforeStart(config: PlatformConfig): Promise<PublicConfig["chain"]> {
  if (readPublicConfig(config.dataDir)?.chain) return undefined;
  const plannedChain = await optionalPiece<PlannedChain>("chain/plannedChain.ts", "plannedChain");
  return plannedChain?.(`http://${LOOPBACK}:${config.chainPort}`);
}

function publicConfig(config: PlatformConfig, secrets: Secrets): PublicConfig {
  return {
    backendUrl: config.backendUrl,
    siteUrl: config.siteUrl,
    assetBaseUrl: `${config.siteUrl}/storage/o`,
    pointsApiUrl: config.apiUrl,
    pointsApiKey: secrets.pointsApiKey,
    marketplaceApiUrl: config.marketplaceUrl,
    marketplaceApiToken: secrets.marketplaceApiToken,
    updaterEndpoint: `${config.siteUrl}/launcher/update/{{target}}/{{arch}}/{{current_version}}`,
    updaterPublicKey: secrets.minisignPublicKey,
    devOutboxUrl: `${config.siteUrl}/dev/outbox`,
  };
}

const optionalPiece = <T>(relativePath: string, exportName: string) => loadPiece<T>(platformDir, relativePath, exportName, log);

interface Backend {
  url: string;
  runQuery(path: string, args?: object): Promise<unknown>;
  runMutation(path: string, args?: object): Promise<unknown>;
  close(): Promise<void>;
}
type StartBackend = (options: {
  port: number;
  dataDir: string;
  convexDir: string;
  env: Record<string, string>;
  auth: { issuer: string; jwksUrl: string; audience: string };
  allowedOrigins: string[];
}) => Promise<Backend>;
type SeedIfEmpty = (options: { backend: Backend; content: ContentStore; log: (line: string) => void }) => Promise<unknown>;
type StartChain = (options: { dataDir: string; port: number; log: (line: string) => void }) => Promise<{
  rpcUrl: string;
  chainId: number;
  addresses: Record<string, string>;
  accounts: { name: string; address: string }[];
  close(): Promise<void>;
}>;

async function run(config: PlatformConfig, secrets: Secrets, closers: (() => Promise<unknown> | void)[]): Promise<void> {
  const { dataDir } = config;
  const settings = publicConfig(config, secrets);
  writePublicConfig(dataDir, { ...settings, chain: await chainBeforeStart(config) });

  const mailer = createMailer(process.env, log, { showCodes: onConsole });
  const auth = await createAuthService({
    dataDir,
    siteUrl: config.siteUrl,
    uiUrl: config.uiUrl,
    secret: secrets.betterAuthSecret,
    trustedOrigins: config.trustedOrigins,
    mailer,
    env: process.env,
    log,
  });
  closers.push(() => auth.close());
  const content = new ContentStore({ dir: path.join(dataDir, "content"), hmacKey: secrets.contentHmacKey, siteUrl: config.siteUrl });
  const site = await startSite({
    port: config.sitePort,
    siteUrl: config.siteUrl,
    dataDir,
    trustedOrigins: config.trustedOrigins,
    auth,
    content,
    mailer,
    outboxToken: secrets.devOutboxToken,
    roleWriteKey: secrets.roleWriteKey,
    log,
  });
  closers.push(() => site.close());
  announce("site", site.url, `auth /api/auth, content /storage/o, updates /launcher/update, mail: ${mailer.describe()}${mailer.describe().startsWith("development") ? " at /dev/outbox" : ""}`);

  const startBackend = await optionalPiece<StartBackend>("server/index.ts", "startBackend");
  // The chain starts later; its address and contracts are known in advance (TALVO payments read them).
  const backendChainEnv = await optionalPiece<(rpcUrl: string) => Record<string, string>>("chain/payments.ts", "backendChainEnv");
  const backend = await startBackend?.({
    port: config.backendPort,
    dataDir,
    convexDir: path.join(platformDir, "convex"),
    env: {
      CONVEX_SITE_URL: config.siteUrl,
      CONTENT_STORE_SECRET: secrets.contentHmacKey,
      POINTS_API_URL: config.apiUrl,
      POINTS_API_KEY: secrets.pointsApiKey,
      AUTH_ROLE_KEY: secrets.roleWriteKey,
      ...backendChainEnv?.(`http://${LOOPBACK}:${config.chainPort}`),
    },
    auth: { issuer: config.siteUrl, jwksUrl: `${config.siteUrl}/api/auth/convex/jwks`, audience: "convex" },
    allowedOrigins: config.trustedOrigins,
  });
  if (backend) {
    closers.push(() => backend.close());
    const sink = backendSink(backend);
    const replayed = await auth.replayTo(sink);
    auth.connect(sink);
    announce("backend", backend.url, `${replayed.users} users and ${replayed.sessions} sessions in step with auth`);
  }
  const demoAccounts = await ensureDemoAccounts(auth, dataDir, log, { showPasswords: onConsole });

  const seedIfEmpty = backend && (await optionalPiece<SeedIfEmpty>("seed/index.ts", "seedIfEmpty"));
  if (backend && seedIfEmpty) await seedIfEmpty({ backend, content, log });

  const startChain = await optionalPiece<StartChain>("chain/index.ts", "startChain");
  const chain = await startChain?.({ dataDir, port: config.chainPort, log });
  if (chain) {
    closers.push(() => chain.close());
    const tokenAddress = chain.addresses.talvoTokenAddress;
    if (backend && tokenAddress) await backend.runMutation("tokens:setPrice", { symbol: "TALVO", tokenAddress });
    announce("chain", chain.rpcUrl, `chain id ${chain.chainId}`);
  }

  const points = await startPointsService({
    port: config.apiPort,
    dataDir,
    siteUrl: config.siteUrl,
    jwtSecret: secrets.pointsJwtSecret,
    trustedOrigins: config.trustedOrigins,
    log,
    ...(backend ? { clubPosts: backendClubPosts(backend) } : {}),
  });
  closers.push(() => points.close());
  seedDemoLedger(points.ledger, demoAccounts);
  announce("api", points.url, "points /user/*, club posts /post/club/*");

  if (chain) {
    const marketplace = await startMarketplaceService({
      port: config.marketplacePort,
      dataDir,
      rpcUrl: chain.rpcUrl,
      addresses: chain.addresses,
      jwtSecret: secrets.marketplaceJwtSecret,
      trustedOrigins: config.trustedOrigins,
      log,
    });
    closers.push(() => marketplace.close());
    announce("market", marketplace.url, "marketplace /v2/*");
  }

  writePublicConfig(dataDir, {
    ...settings,
    ...(chain ? { chain: { rpcUrl: chain.rpcUrl, chainId: chain.chainId, addresses: chain.addresses, accounts: chain.accounts } } : {}),
  });
  announce("config", path.join(dataDir, "public-config.json"));
}

async function main(): Promise<void> {
  // Everything the platform writes goes into the data folder, which is its owner's alone.
  process.umask(0o077);
  const config = readPlatformConfig();
  const secrets = await ensureSecrets(config.dataDir);
  const mended = makePrivate(config.dataDir);
  announce("data", config.dataDir, mended.length > 0 ? `made ${mended.length} files and folders private to their owner` : "");
  if (process.argv.includes("--init-only")) {
    writePublicConfig(config.dataDir, { ...publicConfig(config, secrets), chain: await chainBeforeStart(config) });
    announce("config", path.join(config.dataDir, "public-config.json"));
    return;
  }

  const closers: (() => Promise<unknown> | void)[] = [];
  let stopping = false;
  const stop = async (code: number) => {
    if (stopping) return;
    stopping = true;
    for (const close of closers.reverse()) {
      try {
        await close();
      } catch (error) {
        log(`[main] error while stopping: ${(error as Error).message}`);
      }
    }
    process.exit(code);
  };
  process.on("SIGINT", () => void stop(0));
  process.on("SIGTERM", () => void stop(0));

  try {
    await run(config, secrets, closers);
    log("[main] local platform ready (Ctrl-C stops it)");
  } catch (error) {
    log(`[main] start failed: ${(error as Error).stack ?? error}`);
    await stop(1);
  }
}

await main();

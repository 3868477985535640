// Load on the sign-in service and the backend: CLIENTS clients at once, each signing in with e-mail
// and password, exchanging its session for an access token and subscribing to its own profile
// (`users:getMe`) until the first result arrives; ROUNDS rounds. Peer, in the same run and from the
// same client addresses: a bare HTTP server answering bodies of the same sizes, and a bare `ws`
// server answering one message of the query result's size.
//
// Every client sends from its own loopback address (127.1.x.y), so the service's limits see CLIENTS
// people signing in once each, as they would be; nothing is switched off or raised for the run.
// Bounded: each client gives up after CLIENT_TIMEOUT_MS, and a lost client, a 5xx or any refused
// request fails the run. Run with bench/signin/run.sh; figures go to bench/RESULTS.md.
import { writeFileSync } from "node:fs";
import http from "node:http";
import { availableParallelism, loadavg } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { load } from "../shared/platform.mts";
import { RESULTS_FILE, resultsWithSection } from "../shared/resultsFile.mts";
import { startServerProcess } from "../shared/serverProcess.mts";
import { percentile } from "../shared/stats.mts";

const here = path.dirname(fileURLToPath(import.meta.url));

const { ConvexClient } = await load("convex/browser");
const { anyApi } = await load("convex/server");
const wsModule = await load("ws");
const WebSocket = wsModule.WebSocket ?? wsModule.default;

const api = anyApi as any;
const CLIENTS = Number(process.env.BENCH_CLIENTS ?? 200);
const ROUNDS = Number(process.env.BENCH_ROUNDS ?? 1);
// Generous: every sign-in checks a password hash (about 0.1-0.6 s of CPU each), 200 at once.
const CLIENT_TIMEOUT_MS = 15 * 60_000;
const PASSWORD = "bench password 1";
const UI_ORIGIN = "talvo-app://localhost";

// ---- the server process ---------------------------------------------------------------------

const { nextReply, ask } = startServerProcess(path.join(here, "platform-process.mts"));
const { siteUrl, backendUrl, plainHttpUrl, plainWsUrl } = await nextReply();

// ---- one client ---------------------------------------------------------------------------------

const clientAddress = (index: number) => `127.1.${Math.floor(index / 250)}.${1 + (index % 250)}`;

interface Answer {
  status: number;
  text: string;
  headers: http.IncomingHttpHeaders;
}

function request(url: string, from: string, options: { method?: string; headers?: Record<string, string>; body?: string }): Promise<Answer> {
  return new Promise((resolve, reject) => {
    const headers = { ...options.headers, ...(options.body ? { "content-length": String(Buffer.byteLength(options.body)) } : {}) };
    const outgoing = http.request(url, { method: options.method ?? "GET", headers, localAddress: from, agent: false }, (response) => {
      let text = "";
      response.setEncoding("utf8");
      response.on("data", (chunk: string) => (text += chunk));
      response.on("end", () => resolve({ status: response.statusCode ?? 0, text, headers: response.headers }));
    });
    outgoing.setTimeout(CLIENT_TIMEOUT_MS, () => outgoing.destroy(new Error("timed out")));
    outgoing.on("error", reject);
    outgoing.end(options.body);
  });
}

interface Outcome {
  signIn: number;
  token: number;
  subscribe: number;
  whole: number;
  sizes: { signIn: number; token: number; result: number };
}

class Refused extends Error {
  constructor(
    readonly step: string,
    readonly status: number,
  ) {
    super(`${step} answered ${status}`);
  }
}

function withTimeout<T>(promise: Promise<T>, what: string): Promise<T> {
  return Promise.race([
    promise,
    new Promise<T>((_, reject) => setTimeout(() => reject(new Error(`${what} timed out`)), CLIENT_TIMEOUT_MS).unref()),
  ]);
}

async function platformClient(index: number, email: string, open: Set<{ close(): Promise<void> }>): Promise<Outcome> {
  const from = clientAddress(index);
  const start = performance.now();
  const signIn = await request(`${siteUrl}/api/auth/sign-in/email`, from, {
    method: "POST",
    headers: { "content-type": "application/json", origin: UI_ORIGIN },
    body: JSON.stringify({ email, password: PASSWORD }),
  });
  if (signIn.status !== 200) throw new Refused("sign-in", signIn.status);
  const signedIn = performance.now();
  const sessionToken = (JSON.parse(signIn.text) as { token: string }).token;

  const exchange = await request(`${siteUrl}/api/auth/convex/token`, from, {
    headers: { authorization: `Bearer ${sessionToken}`, origin: UI_ORIGIN },
  });
  if (exchange.status !== 200) throw new Refused("token", exchange.status);
  const tokened = performance.now();
  const accessToken = (JSON.parse(exchange.text) as { token: string }).token;

  const client = new ConvexClient(backendUrl, { webSocketConstructor: WebSocket, unsavedChangesWarning: false });
  open.add(client);
  // Subscribe once the backend has accepted the token, as the app does: a query sent while the token
  // is still on its way runs signed out.
  const authenticated = new Promise<void>((resolve, reject) =>
    client.setAuth(
      async () => accessToken,
      (isAuthenticated) => (isAuthenticated ? resolve() : reject(new Error("the backend refused the access token"))),
    ),
  );
  const result = await withTimeout(
    new Promise<unknown>((resolve, reject) => {
      authenticated.then(() => {
        const stop = client.onUpdate(
          api.users.getMe,
          {},
          (value: any) => {
            if (value?.email !== email) return;
            queueMicrotask(() => stop());
            resolve(value);
          },
          reject,
        );
      }, reject);
    }),
    "the subscription",
  );
  const done = performance.now();
  return {
    signIn: signedIn - start,
    token: tokened - signedIn,
    subscribe: done - tokened,
    whole: done - start,
    sizes: { signIn: Buffer.byteLength(signIn.text), token: Buffer.byteLength(exchange.text), result: JSON.stringify(result).length },
  };
}

/** The same steps against the bare peers: two HTTP requests, then one `ws` round trip. */
async function peerClient(index: number): Promise<Omit<Outcome, "sizes">> {
  const from = clientAddress(index);
  const start = performance.now();
  const first = await request(`${plainHttpUrl}/api/auth/sign-in/email`, from, {
    method: "POST",
    headers: { "content-type": "application/json", origin: UI_ORIGIN },
    body: JSON.stringify({ email: `bench-${index}@example.test`, password: PASSWORD }),
  });
  if (first.status !== 200) throw new Refused("peer", first.status);
  const signedIn = performance.now();
  await request(`${plainHttpUrl}/api/auth/convex/token`, from, { headers: { authorization: "Bearer x" } });
  const tokened = performance.now();
  await withTimeout(
    new Promise<void>((resolve, reject) => {
      const socket = new WebSocket(plainWsUrl, { localAddress: from });
      socket.on("open", () => socket.send("{}"));
      socket.on("message", () => {
        socket.close();
        resolve();
      });
      socket.on("error", reject);
    }),
    "the peer socket",
  );
  const done = performance.now();
  return { signIn: signedIn - start, token: tokened - signedIn, subscribe: done - tokened, whole: done - start };
}

// ---- running the rounds -------------------------------------------------------------------

interface RoundResult<T> {
  outcomes: T[];
  failures: string[];
  seconds: number;
}

async function round<T>(run: (index: number) => Promise<T>): Promise<RoundResult<T>> {
  const start = performance.now();
  const settled = await Promise.allSettled(Array.from({ length: CLIENTS }, (_, index) => run(index)));
  const outcomes: T[] = [];
  const failures: string[] = [];
  for (const result of settled) {
    if (result.status === "fulfilled") outcomes.push(result.value);
    else failures.push((result.reason as Error).message);
  }
  return { outcomes, failures, seconds: (performance.now() - start) / 1000 };
}

const emails: string[] = (await ask({ cmd: "accounts", count: CLIENTS, password: PASSWORD })).emails;
const platformRounds: RoundResult<Outcome>[] = [];
const peerRounds: RoundResult<Omit<Outcome, "sizes">>[] = [];
let peerSized = false;
for (let r = 0; r < ROUNDS; r++) {
  const open = new Set<{ close(): Promise<void> }>();
  platformRounds.push(await round((index) => platformClient(index, emails[index], open)));
  await Promise.all([...open].map((client) => client.close()));
  const sample = platformRounds.at(-1)!.outcomes[0];
  if (!peerSized && sample) {
    await ask({ cmd: "peerSizes", httpBytes: sample.sizes.signIn, wsBytes: sample.sizes.result });
    peerSized = true;
  }
  peerRounds.push(await round(peerClient));
  console.log(`round ${r + 1}: ${platformRounds.at(-1)!.outcomes.length}/${CLIENTS} clients in ${platformRounds.at(-1)!.seconds.toFixed(2)} s`);
}
await ask({ cmd: "close" });

// ---- figures --------------------------------------------------------------------------------

const all = <T,>(rounds: RoundResult<T>[]) => rounds.flatMap((result) => result.outcomes);
const failures = platformRounds.flatMap((result) => result.failures);
const peerFailures = peerRounds.flatMap((result) => result.failures);
const serverErrors = failures.filter((failure) => / answered 5\d\d$/.test(failure)).length;
const platformOutcomes = all(platformRounds);
const peerOutcomes = all(peerRounds);
const fmt = (value: number) => (value >= 100 ? value.toFixed(0) : value.toFixed(1));
const steps = [
  ["sign-in (`POST /api/auth/sign-in/email`)", "signIn", "HTTP: the same request, an answer of the same size"],
  ["access token (`GET /api/auth/convex/token`)", "token", "HTTP: the same request, an answer of the same size"],
  ["subscribe to `users:getMe` until the first result", "subscribe", "`ws`: connect, one message, a reply of the result's size"],
  ["whole client: sign-in to first result", "whole", "all three peer steps"],
] as const;
const rows = steps.map(([label, key, peer]) => {
  const mine = platformOutcomes.map((outcome) => outcome[key]);
  const theirs = peerOutcomes.map((outcome) => outcome[key]);
  const ratio = percentile(mine, 50) / percentile(theirs, 50);
  return `| ${label} | ${fmt(percentile(mine, 50))} | ${fmt(percentile(mine, 99))} | ${fmt(percentile(theirs, 50))} | ${fmt(percentile(theirs, 99))} | ${ratio.toFixed(1)} | ${peer} |`;
});
const wall = (rounds: RoundResult<unknown>[]) => rounds.reduce((sum, result) => sum + result.seconds, 0) / rounds.length;
const sizes = platformOutcomes[0]?.sizes;

const today = new Date().toISOString().slice(0, 10);
const section = [
  `## Sign-in service and backend: ${CLIENTS} clients signing in and subscribing`,
  "",
  `Measured by \`bench/signin/run.sh\` on ${today}: Node ${process.version}, the authentication service (behind the site server) and the backend (the platform's own functions) in one process, as \`make platform\` runs them, the clients in another, loopback, ${CLIENTS} clients at once, ${ROUNDS} round${ROUNDS === 1 ? "" : "s"}. ${availableParallelism()} cores, load average ${loadavg()[0].toFixed(2)} at the end of the run; absolute figures vary with the machine's load, the ratios are taken within one run.`,
  "",
  `Each client signs in with e-mail and password from a loopback address of its own, so the sign-in limits see ${CLIENTS} people signing in once each, with the limits every start has. Answers: sign-in ${sizes?.signIn ?? "?"} bytes, access token ${sizes?.token ?? "?"} bytes, first result ${sizes?.result ?? "?"} bytes.`,
  "",
  "| step | p50 ms | p99 ms | peer p50 ms | peer p99 ms | p50 ratio to peer | peer |",
  "|---|---|---|---|---|---|---|",
  ...rows,
  "",
  `A round of ${CLIENTS} clients took ${wall(platformRounds).toFixed(2)} s on average (peer: ${wall(peerRounds).toFixed(2)} s). Clients that got their result: ${platformOutcomes.length} of ${CLIENTS * ROUNDS}; refused or failed requests: ${failures.length}, of which 5xx: ${serverErrors}. Sign-in is the password check: scrypt (N 16384, r 16: 16 MB and a few hundred ms of CPU each) for ${CLIENTS} people at once on libuv's four threads, and every answer comes only once the crowd's hashes are done, as p50 and p99 show; the token exchange and the subscription cost a few times their bare peers.`,
  "",
].join("\n");
console.log(section);

const updated = resultsWithSection(section);

if (failures.length > 0 || peerFailures.length > 0 || platformOutcomes.length !== CLIENTS * ROUNDS) {
  console.error(`lost or refused: ${[...failures, ...peerFailures].slice(0, 10).join("; ")}`);
  process.exit(1);
}
// Trial runs with other sizes print their figures only.
if (CLIENTS === 200) writeFileSync(RESULTS_FILE, updated);

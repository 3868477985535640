// The server side of mixed-load.mts, in its own process: the platform's own
// backend modules over the demo catalogue plus generated games, profiles for
// the writing clients, and the process's memory when asked. Driven over IPC.
import { catalogueBackend } from "../shared/catalogueBackend.mts";
import { loadFile } from "../shared/platform.mts";
import { finishServerProcess } from "../shared/serverProcess.mts";

const { seedIfEmpty } = await loadFile("seed/index.ts");
const { addGeneratedGames } = await loadFile("seed/storeGames.ts");

const { dataDir, convexDir, auth, start } = await catalogueBackend("bench-mixed-");

// The demo catalogue first (generated games are variations of it), then the generated games,
// written while no backend has the data open.
let backend = await start();
await seedIfEmpty({ backend, content: { put: async () => {} }, log: () => {} });
await backend.close();
const { games } = await addGeneratedGames({ dataDir, convexDir, count: Number(process.env.BENCH_GAMES ?? 10_000) });
backend = await start();

/** Profiles and access tokens for `count` writing users. */
async function writers(count: number) {
  const tokens = [];
  for (let i = 0; i < count; i++) {
    const authUserId = `bench-writer-${i}`;
    await backend.runMutation("users:syncAuthUser", { authUserId, email: `${authUserId}@example.test`, emailVerified: true });
    tokens.push(await auth.sign({ sub: authUserId }));
  }
  return tokens;
}

function memory() {
  const { rss, heapUsed } = process.memoryUsage();
  return { rssMiB: rss / 2 ** 20, heapMiB: heapUsed / 2 ** 20 };
}

process.on("message", async (message: any) => {
  switch (message.cmd) {
    case "writers":
      process.send!({ tokens: await writers(message.count) });
      break;
    case "memory":
      process.send!(memory());
      break;
    case "close":
      await backend.close();
      await auth.close();
      finishServerProcess(dataDir);
      break;
  }
});

process.send!({ backendUrl: backend.url, games });

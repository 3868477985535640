/**
 * Adds generated games to the local catalogue, to try the store (and measure it) at size:
 *
 *   npm run seed:games -- 100000        (from platform/, with the platform stopped)
 *
 * The games go straight into the backend's storage in large transactions, with the same index rows
 * as the store's mutations write (`listingRowsOf`), so browsing, filters and edits treat them as any
 * other listed game. The catalogue must have games already (start the platform once): generated
 * games are variations of them. TALVO_PLATFORM_DATA picks another data folder, as for the platform.
 */
import { connect } from "node:net";
import path from "node:path";
import { pathToFileURL } from "node:url";
import type { Doc } from "../convex/_generated/dataModel";
import { listingRowsOf } from "../convex/model/storeListings.ts";
import { openDatabase } from "../server/storage/database.ts";
import { DocumentStore, type Fields } from "../server/storage/documentStore.ts";
import { IndexCatalog, type SchemaJson } from "../server/storage/indexCatalog.ts";
import { LOOPBACK, platformDir, readPlatformConfig } from "../shared/config.ts";
import { generatedGames, type ListingTemplate } from "./generatedGames.ts";

// Games generated at a time; all of them are written in one transaction, whose index entries reach
// their table sorted at its commit (`DocumentStore.beginBulk`).
const BATCH = 10_000;
// The hand-made games come first; later ones may be generated themselves.
const TEMPLATES = 50;
// The page cache while seeding, 1 GiB (in KiB, as SQLite takes it negative): index inserts land all
// over the file.
const SEEDING_CACHE_KIB = 1024 * 1024;
const MAX_GAMES = 10_000_000;

export async function loadSchema(convexDir: string): Promise<SchemaJson> {
  const definition = (await import(pathToFileURL(path.join(convexDir, "schema.ts")).href)).default as { export(): string };
  return JSON.parse(definition.export()) as SchemaJson;
}

/** Approved games of the catalogue in listing order, without their system fields. */
function templatesOf(store: DocumentStore): ListingTemplate[] {
  const templates: ListingTemplate[] = [];
  for (const row of store.scan("games.by_creation_time", Buffer.alloc(0), null, "asc", Number.MAX_SAFE_INTEGER)) {
    const { _id, _creationTime, ...fields } = JSON.parse(row.json) as Fields & ListingTemplate;
    if (fields.status === "approved") templates.push(fields);
    if (templates.length === TEMPLATES) break;
  }
  return templates;
}

/**
 * Adds `count` generated games to the backend data in `dataDir`, which no running backend may have
 * open. Answers how many games the catalogue has now.
 */
export async function addGeneratedGames(options: {
  dataDir: string;
  convexDir: string;
  count: number;
  now?: number;
  log?: (line: string) => void;
}): Promise<{ games: number }> {
  const { dataDir, convexDir, count, now = Date.now(), log = () => {} } = options;
  const db = openDatabase(dataDir);
  try {
    db.pragma(`cache_size = -${SEEDING_CACHE_KIB}`);
    const store = new DocumentStore(db, new IndexCatalog(await loadSchema(convexDir)));
    const templates = templatesOf(store);
    if (templates.length === 0) {
      throw new Error("The catalogue has no approved games to vary: start the platform once so that it seeds the demo catalogue.");
    }
    // Numbers go on from the catalogue's size, so a second run adds new games with new slugs.
    const first = store.count("games") + 1;
    store.beginBulk();
    try {
      for (let start = 0; start < count; start += BATCH) {
        const games = generatedGames(templates, Math.min(BATCH, count - start), now, first + start);
        for (const game of games) insertListedGame(store, { ...game, approvedAt: now } as Fields);
        log(`[seed] ${start + games.length} of ${count} generated games staged`);
      }
      log("[seed] writing the index entries in order");
      store.commit();
    } catch (error) {
      store.rollback();
      throw error;
    }
    // Closing copies what the log holds into the database file and removes the log.
    return { games: store.count("games") };
  } finally {
    db.close();
  }
}

/** Inserts an approved game and its store index rows. */
function insertListedGame(store: DocumentStore, fields: Fields) {
  const id = store.insert("games", fields);
  const game = store.get(id)!.value as unknown as Doc<"games">;
  // A new game has no acquisitions yet.
  const rows = listingRowsOf(game, 0);
  store.insert("gameListings", rows.gameListings as unknown as Fields);
  for (const row of rows.gameSearchWords) store.insert("gameSearchWords", row as unknown as Fields);
  for (const row of rows.gameGenreListings) store.insert("gameGenreListings", row as unknown as Fields);
  for (const row of rows.gamePlatformListings) store.insert("gamePlatformListings", row as unknown as Fields);
  if (rows.mobileChart !== null) store.insert("mobileChart", rows.mobileChart as unknown as Fields);
}

/** Whether something answers on the backend's port (a running platform). */
function answers(port: number): Promise<boolean> {
  return new Promise((resolve) => {
    const socket = connect({ host: LOOPBACK, port }, () => {
      socket.destroy();
      resolve(true);
    });
    socket.on("error", () => resolve(false));
  });
}

async function main(argv: string[]) {
  const count = Number(argv[0]);
  if (argv.length !== 1 || !Number.isInteger(count) || count < 1 || count > MAX_GAMES) {
    throw new Error(`Usage: npm run seed:games -- <how many games, 1 to ${MAX_GAMES.toLocaleString("en-US")}>`);
  }
  const config = readPlatformConfig();
  if (await answers(config.backendPort)) {
    throw new Error(`The platform is running (port ${config.backendPort} answers): stop it first, its backend keeps the catalogue's state in memory.`);
  }
  const started = performance.now();
  const { games } = await addGeneratedGames({
    dataDir: config.dataDir,
    convexDir: path.join(platformDir, "convex"),
    count,
    log: (line) => console.log(line),
  });
  console.log(`[seed] ${count} games added in ${((performance.now() - started) / 1000).toFixed(1)} s; the catalogue has ${games} games`);
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? "").href) {
  main(process.argv.slice(2)).catch((error: Error) => {
    console.error(error.message);
    process.exitCode = 1;
  });
}

// Generated games written straight into storage must list exactly as the same games written through
// the store's mutations: the same browse answers page by page, and the same index rows.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import Database from "better-sqlite3";
import { FIXTURE_GAMES, seedFixture } from "../convex/tests/catalogue.fixture.ts";
import { ascendingNumber, descendingNumber } from "../convex/model/sortKeys.ts";
import { LISTING_TABLES } from "../convex/model/storeListings.ts";
import { startBackend, type Backend } from "../server/index.ts";
import { openDatabase } from "../server/storage/database.ts";
import { DocumentStore } from "../server/storage/documentStore.ts";
import { IndexCatalog } from "../server/storage/indexCatalog.ts";
import { platformDir } from "../shared/config.ts";
import { generatedGames, type ListingTemplate } from "./generatedGames.ts";
import { addGeneratedGames, loadSchema } from "./storeGames.ts";

const convexDir = path.join(platformDir, "convex");
const NOW = Date.UTC(2026, 5, 1);
const GENERATED = 60;

const root = mkdtempSync(path.join(tmpdir(), "talvo-store-games-"));
const start = (name: string) =>
  startBackend({
    port: 0,
    dataDir: path.join(root, name),
    convexDir,
    env: { CONVEX_SITE_URL: "http://127.0.0.1:1" },
    // Nothing here signs in.
    auth: { issuer: "http://127.0.0.1:1", jwksUrl: "http://127.0.0.1:1/jwks", audience: "convex" },
  });

/** Every page of a browse, as slugs, through the cursors. */
async function browseAll(backend: Backend, args: object): Promise<string[][]> {
  const pages: string[][] = [];
  let cursor: string | null = null;
  for (;;) {
    const result = (await backend.runQuery("games:browse", { ...args, paginationOpts: { cursor, numItems: 7 } })) as {
      page: { slug: string }[];
      isDone: boolean;
      continueCursor: string;
    };
    pages.push(result.page.map((game) => game.slug));
    if (result.isDone) return pages;
    cursor = result.continueCursor;
  }
}

/** The store's index rows by table, with each game's id and creation time written as its slug. */
function indexRows(dataDir: string) {
  const db = new Database(path.join(dataDir, "backend.sqlite"), { readonly: true });
  try {
    const docs = (table: string) =>
      (
        db
          .prepare("SELECT d.json FROM documents d JOIN tables t ON t.number = d.table_number WHERE t.name = ?")
          .all(table) as { json: string }[]
      ).map((row) => JSON.parse(row.json) as Record<string, unknown>);
    const games = new Map(docs("games").map((game) => [game._id as string, game]));
    const named = (text: string) => {
      for (const [id, game] of games) {
        const time = game._creationTime as number;
        text = text.replace(ascendingNumber(time) + id, `<${game.slug}>`).replace(descendingNumber(time) + id, `<${game.slug}>`);
      }
      return text;
    };
    return Object.fromEntries(
      LISTING_TABLES.map((table) => [
        table,
        docs(table)
          .map(({ _id, _creationTime, gameId, ...fields }) =>
            JSON.stringify({
              game: games.get(gameId as string)?.slug,
              ...Object.fromEntries(Object.entries(fields).map(([name, value]) => [name, typeof value === "string" ? named(value) : value])),
            }),
          )
          .sort(),
      ]),
    );
  } finally {
    db.close();
  }
}

const CASES: object[] = [
  { sort: "new" },
  { sort: "upcoming" },
  { sort: "alphabetical" },
  { sort: "price_asc" },
  { sort: "price_desc" },
  { sort: "alphabetical", genres: ["Casual"] },
  { sort: "new", platforms: ["android"] },
  { sort: "price_desc", platforms: ["windows", "macos"], releasedOnly: true },
  { sort: "new", freeOnly: true },
  { sort: "alphabetical", onSale: true, maxPrice: 20 },
  { search: "golden" },
  { search: "fixture pub" },
  { search: "casual", sort: "price_asc", freeOnly: true },
];

describe("generated games", () => {
  let seeded: Backend;
  let mutated: Backend;

  before(async () => {
    // One catalogue: the fixture by the seed mutation, then the generated games by the command.
    let backend = await start("seeded");
    await seedFixture(backend);
    await backend.close();
    const { games } = await addGeneratedGames({ dataDir: path.join(root, "seeded"), convexDir, count: GENERATED, now: NOW });
    assert.equal(games, FIXTURE_GAMES.length + GENERATED);
    seeded = await start("seeded");

    // The other: the same games, all through the seed mutation.
    mutated = await start("mutated");
    const templates = FIXTURE_GAMES as unknown as ListingTemplate[];
    const sameGames = generatedGames(templates, GENERATED, NOW, FIXTURE_GAMES.length + 1);
    await seedFixture(mutated, sameGames as unknown as typeof FIXTURE_GAMES);
  });
  after(async () => {
    await seeded?.close();
    await mutated?.close();
    rmSync(root, { recursive: true, force: true });
  });

  test("browse the same, page by page", async () => {
    for (const args of CASES) {
      const pages = await browseAll(seeded, args);
      assert.deepEqual(pages, await browseAll(mutated, args), JSON.stringify(args));
      assert.ok(pages.flat().length > 0, `${JSON.stringify(args)} lists nothing`);
    }
  });

  test("have the same index rows", () => {
    const rows = indexRows(path.join(root, "seeded"));
    assert.deepEqual(rows, indexRows(path.join(root, "mutated")));
    assert.equal(rows.gameListings.length, FIXTURE_GAMES.length + GENERATED);
  });

  test("a second run adds further games", async () => {
    await seeded.close();
    const { games } = await addGeneratedGames({ dataDir: path.join(root, "seeded"), convexDir, count: 5, now: NOW });
    seeded = await start("seeded");
    assert.equal(games, FIXTURE_GAMES.length + GENERATED + 5);
    const all = (await browseAll(seeded, { sort: "new" })).flat();
    assert.equal(new Set(all).size, all.length);
  });

  test("a catalogue listed before the search index gets one at the next start", async () => {
    const searches = [{ search: "golden" }, { search: "fixture" }];
    const before = await Promise.all(searches.map((args) => browseAll(mutated, args)));
    await mutated.close();
    const db = openDatabase(path.join(root, "mutated"));
    const store = new DocumentStore(db, new IndexCatalog(await loadSchema(convexDir)));
    store.begin();
    for (const row of store.scan("gameSearchWords.by_creation_time", Buffer.alloc(0), null, "asc", Number.MAX_SAFE_INTEGER)) {
      store.delete(row.id);
    }
    store.commit();
    db.close();

    mutated = await start("mutated");
    assert.deepEqual(await browseAll(mutated, searches[0]), [[]]);
    assert.equal(await mutated.runMutation("seed:listCatalogue"), FIXTURE_GAMES.length + GENERATED);
    assert.deepEqual(await Promise.all(searches.map((args) => browseAll(mutated, args))), before);
    assert.equal(await mutated.runMutation("seed:listCatalogue"), 0);
  });

  test("refuse a catalogue without games to vary", async () => {
    await assert.rejects(addGeneratedGames({ dataDir: path.join(root, "empty"), convexDir, count: 1 }), /no approved games/);
  });
});

// Opens the backend's SQLite file and creates its tables.
import Database from "better-sqlite3";
import { mkdirSync } from "node:fs";
import path from "node:path";

export type SqliteDatabase = Database.Database;

const SCHEMA = `
  CREATE TABLE IF NOT EXISTS tables (
    number INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE
  );
  CREATE TABLE IF NOT EXISTS documents (
    id TEXT PRIMARY KEY,
    table_number INTEGER NOT NULL,
    creation_time REAL NOT NULL,
    json TEXT NOT NULL
  );
  CREATE INDEX IF NOT EXISTS documents_by_table ON documents (table_number);
  CREATE TABLE IF NOT EXISTS index_entries (
    index_name TEXT NOT NULL,
    key BLOB NOT NULL,
    doc_id TEXT NOT NULL,
    PRIMARY KEY (index_name, key)
  ) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS index_definitions (
    name TEXT PRIMARY KEY,
    key_fields TEXT NOT NULL
  );
`;

export function openDatabase(dataDir: string): SqliteDatabase {
  mkdirSync(dataDir, { recursive: true });
  const db = new Database(path.join(dataDir, "backend.sqlite"));
  db.pragma("journal_mode = WAL");
  // With WAL, NORMAL keeps every commit across a crash of this process; only
  // a power loss can drop the last commits.
  db.pragma("synchronous = NORMAL");
  db.pragma("foreign_keys = OFF");
  db.exec(SCHEMA);
  return db;
}

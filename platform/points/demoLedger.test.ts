// The demo accounts' points histories: written once, every entry recorded in full, newest first.
import assert from "node:assert/strict";
import { test } from "node:test";
import Database from "better-sqlite3";
import { PointsLedger } from "./ledger.ts";
import { seedDemoLedger } from "./demoLedger.ts";

test("the demo player gets a full history of every kind, once", () => {
  const ledger = new PointsLedger(new Database(":memory:"));
  const accounts = [
    { userId: "player", role: "user" },
    { userId: "admin", role: "admin" },
  ];
  assert.equal(seedDemoLedger(ledger, accounts), 2);
  assert.equal(seedDemoLedger(ledger, accounts), 0, "an account with a history is left alone");

  const first = ledger.page("player", 1, 20);
  assert.equal(first.total, 27);
  assert.equal(first.totalPages, 2);
  assert.deepEqual(new Set(first.data.map((entry) => entry.type)), new Set(["earned", "rewarded", "charged", "used", "deducted"]));
  const times = first.data.map((entry) => new Date(entry.createdAt).getTime());
  assert.deepEqual(times, [...times].sort((a, b) => b - a), "newest first");
  // Every debit fitted the balance, so nothing was cut short: earned minus redeemed is the sum.
  const { totalCpEarned, totalCpRedeemed, availableCp } = ledger.summary("player");
  assert.deepEqual([totalCpEarned, totalCpRedeemed, availableCp], [4555, 2000, 2555]);
  assert.equal(ledger.page("admin", 1, 20).total, 4);
});

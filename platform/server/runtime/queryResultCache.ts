// Results of queries that ran since the last commit that could change them.
// The same query with the same arguments (and, when it asks who is calling,
// the same caller) is answered from here until a commit writes into what it
// read: a store's first page asked for by every client costs one run.
//
// Only successful results are kept. Entries leave when a commit touches their
// read set (before anything else hears of the commit) or when the cache is
// full, oldest first. A result is also reused for one second at most: a query
// may read the clock (whether a friend's lease ran out), and time passing is
// no commit.
import type { JSONValue } from "convex/values";
import type { DocumentWrite } from "../storage/documentStore.ts";
import type { QueryJournal, UserIdentity } from "./executionContext.ts";
import type { QueryOutcome } from "./functionRunner.ts";

const MAX_ENTRIES = 2048;
/** Total length of the cached results' JSON texts, in characters. */
const MAX_VALUE_CHARS = 32 * 1024 * 1024;
const MAX_AGE_MS = 1000;

interface Entry {
  /** The caller the result belongs to, or null when it never asked. */
  identity: string | null;
  outcome: QueryOutcome;
  /** Date.now() of the run: the clock a query reads, so a mocked clock ages entries too. */
  at: number;
  /** Length of the result's JSON text. */
  chars: number;
}

export class QueryResultCache {
  // Per query and arguments: the result shared by all callers, or one per caller.
  private readonly byCall = new Map<string, Entry[]>();
  private size = 0;
  private valueChars = 0;

  private static callKey(path: string, args: JSONValue, journal: QueryJournal | null): string {
    return JSON.stringify([path, args, journal]);
  }

  get(path: string, args: JSONValue, identity: UserIdentity | null, journal: QueryJournal | null): QueryOutcome | undefined {
    const entries = this.byCall.get(QueryResultCache.callKey(path, args, journal));
    if (!entries) return undefined;
    const caller = JSON.stringify(identity);
    const entry = entries.find((candidate) => candidate.identity === null || candidate.identity === caller);
    if (!entry) return undefined;
    const age = Date.now() - entry.at;
    return age >= 0 && age <= MAX_AGE_MS ? entry.outcome : undefined;
  }

  put(path: string, args: JSONValue, identity: UserIdentity | null, journal: QueryJournal | null, outcome: QueryOutcome) {
    if (!outcome.ok || outcome.value.length > MAX_VALUE_CHARS / 16) return;
    while (this.size > 0 && (this.size >= MAX_ENTRIES || this.valueChars + outcome.value.length > MAX_VALUE_CHARS)) {
      this.dropOldest();
    }
    const key = QueryResultCache.callKey(path, args, journal);
    const entries = this.byCall.get(key) ?? [];
    const owner = outcome.readIdentity ? JSON.stringify(identity) : null;
    // A newer result for the same caller replaces the aged one.
    const kept = this.forget(entries, (entry) => entry.identity === owner);
    kept.push({ identity: owner, outcome, at: Date.now(), chars: outcome.value.length });
    this.byCall.set(key, kept);
    this.size++;
    this.valueChars += outcome.value.length;
  }

  /** Drops every result a commit may have changed. */
  invalidate(writes: ReadonlyArray<DocumentWrite>) {
    if (writes.length === 0) return;
    for (const [key, entries] of this.byCall) {
      const kept = this.forget(entries, (entry) => entry.outcome.readSet.touchedBy(writes));
      if (kept.length === 0) this.byCall.delete(key);
      else if (kept.length !== entries.length) this.byCall.set(key, kept);
    }
  }

  private dropOldest() {
    const [key, entries] = this.byCall.entries().next().value as [string, Entry[]];
    this.byCall.delete(key);
    this.forget(entries, () => true);
  }

  /** The entries `drop` does not pick, with the counts kept right for the dropped ones. */
  private forget(entries: Entry[], drop: (entry: Entry) => boolean): Entry[] {
    const kept: Entry[] = [];
    for (const entry of entries) {
      if (!drop(entry)) {
        kept.push(entry);
        continue;
      }
      this.size--;
      this.valueChars -= entry.chars;
    }
    return kept;
  }
}

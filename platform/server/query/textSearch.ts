// Full-text search over a search index: a simple token-prefix match.
//
// A document matches when at least one query term is a prefix of one of the
// words in its search field and every equality filter holds. Results come in
// relevance order: more matched terms first, then newer documents first.
import { compareValues } from "convex/values";
import type { DocumentStore } from "../storage/documentStore.ts";
import type { SearchIndexDefinition } from "../storage/indexCatalog.ts";
import { fromJsonOrUndefined } from "../values/convexJson.ts";
import { readFieldPath } from "../values/fieldPath.ts";
import type { ReadSet } from "./readSet.ts";
import { ResultRow } from "./resultRow.ts";

export interface SearchFilter {
  type: "Search" | "Eq";
  fieldPath: string;
  value: unknown;
}

// Convex caps a search at this many results.
const MAX_RESULTS = 1024;

export function tokenize(text: string): string[] {
  return text.toLowerCase().match(/[\p{L}\p{N}]+/gu) ?? [];
}

export function searchRows(
  store: DocumentStore,
  index: SearchIndexDefinition,
  filters: ReadonlyArray<SearchFilter>,
  readSet: ReadSet,
): ResultRow[] {
  const search = filters.find((filter) => filter.type === "Search");
  if (!search || search.fieldPath !== index.searchField) {
    throw new Error(`A search on \`${index.name}\` must search the field \`${index.searchField}\`.`);
  }
  const equalities = filters.filter((filter) => filter.type === "Eq");
  for (const filter of equalities) {
    if (!index.filterFields.includes(filter.fieldPath)) {
      throw new Error(`\`${filter.fieldPath}\` is not a filter field of the search index \`${index.name}\`.`);
    }
  }
  // Any write to the table may change the ranking, so the whole table is read.
  readSet.add({ index: `${index.table}.by_creation_time`, lo: Buffer.alloc(0), hi: null });

  const terms = [...new Set(tokenize(String(search.value)))];
  if (terms.length === 0) return [];
  const scored: Array<{ row: ResultRow; score: number; creationTime: number }> = [];
  for (const stored of store.scan(`${index.table}.by_creation_time`, Buffer.alloc(0), null, "desc", Number.MAX_SAFE_INTEGER)) {
    const row = new ResultRow(null, stored.json);
    const doc = row.value;
    if (!equalities.every((filter) => compareValues(readFieldPath(doc, filter.fieldPath), fromJsonOrUndefined(filter.value)) === 0)) {
      continue;
    }
    const text = readFieldPath(doc, index.searchField);
    if (typeof text !== "string") continue;
    const words = tokenize(text);
    const score = terms.filter((term) => words.some((word) => word.startsWith(term))).length;
    if (score > 0) scored.push({ row, score, creationTime: doc._creationTime as number });
  }
  scored.sort((a, b) => b.score - a.score || b.creationTime - a.creationTime);
  return scored
    .slice(0, MAX_RESULTS)
    .map((entry, rank) => new ResultRow(null, entry.row.json, rank));
}

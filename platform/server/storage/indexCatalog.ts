// The tables and indexes the schema declares, plus the implicit ones every
// table has (`by_id`, `by_creation_time`).
import type { ValidatorJson } from "../values/validate.ts";

export interface SchemaJson {
  tables: Array<{
    tableName: string;
    indexes: Array<{ indexDescriptor: string; fields: string[] }>;
    searchIndexes?: Array<{ indexDescriptor: string; searchField: string; filterFields: string[] }>;
    documentType: ValidatorJson;
  }>;
  schemaValidation: boolean;
}

export interface IndexDefinition {
  /** "<table>.<index>" */
  name: string;
  table: string;
  /** Fields that make up the key, in order, system fields included. */
  keyFields: string[];
  /** Fields a range expression may name, in order. */
  rangeFields: string[];
}

export interface SearchIndexDefinition {
  name: string;
  table: string;
  searchField: string;
  filterFields: string[];
}

function implicitIndexes(table: string): IndexDefinition[] {
  return [
    { name: `${table}.by_id`, table, keyFields: ["_id"], rangeFields: ["_id"] },
    {
      name: `${table}.by_creation_time`,
      table,
      keyFields: ["_creationTime", "_id"],
      rangeFields: ["_creationTime"],
    },
  ];
}

export class IndexCatalog {
  private readonly byTable = new Map<string, IndexDefinition[]>();
  private readonly byName = new Map<string, IndexDefinition>();
  private readonly searchByName = new Map<string, SearchIndexDefinition>();
  private readonly validators = new Map<string, ValidatorJson>();

  constructor(schema: SchemaJson | null) {
    if (!schema) return;
    for (const table of schema.tables) {
      const indexes = implicitIndexes(table.tableName);
      for (const index of table.indexes) {
        indexes.push({
          name: `${table.tableName}.${index.indexDescriptor}`,
          table: table.tableName,
          keyFields: [...index.fields, "_creationTime", "_id"],
          rangeFields: [...index.fields, "_creationTime"],
        });
      }
      this.register(table.tableName, indexes);
      for (const search of table.searchIndexes ?? []) {
        this.searchByName.set(`${table.tableName}.${search.indexDescriptor}`, {
          name: `${table.tableName}.${search.indexDescriptor}`,
          table: table.tableName,
          searchField: search.searchField,
          filterFields: search.filterFields,
        });
      }
      if (schema.schemaValidation) this.validators.set(table.tableName, table.documentType);
    }
  }

  private register(table: string, indexes: IndexDefinition[]) {
    this.byTable.set(table, indexes);
    for (const index of indexes) this.byName.set(index.name, index);
  }

  /** Every index of `table`; tables outside the schema get the implicit ones. */
  indexesOf(table: string): IndexDefinition[] {
    let indexes = this.byTable.get(table);
    if (!indexes) {
      indexes = implicitIndexes(table);
      this.register(table, indexes);
    }
    return indexes;
  }

  index(name: string): IndexDefinition | undefined {
    const table = name.slice(0, name.lastIndexOf("."));
    this.indexesOf(table);
    return this.byName.get(name);
  }

  searchIndex(name: string): SearchIndexDefinition | undefined {
    return this.searchByName.get(name);
  }

  documentValidator(table: string): ValidatorJson | undefined {
    return this.validators.get(table);
  }

  schemaTables(): string[] {
    return [...this.byTable.keys()];
  }
}

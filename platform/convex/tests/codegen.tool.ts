// Writes `_generated/` exactly as `convex codegen` would for this folder, without a deployment:
// it lists the modules by the bundler's rules and renders them with the convex package's own
// templates and formatter. Run after adding or removing a module:
//   node --import tsx convex/tests/codegen.tool.ts
// (Convex skips file names with several dots, so tools and tests in this folder never deploy.)
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const convexDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const generatedDir = path.join(convexDir, "_generated");
const require = createRequire(import.meta.url);
const convexCliDir = path.join(path.dirname(require.resolve("convex/package.json")), "dist/esm/cli");

const MODULE_EXTENSIONS = [".js", ".mjs", ".cjs", ".ts", ".tsx", ".mts", ".cts", ".jsx"];

/** Module paths relative to the folder, as the bundler picks its entry points. */
export function modulePaths(dir = convexDir, relative = ""): string[] {
  const found: string[] = [];
  for (const entry of readdirSync(path.join(dir, relative), { withFileTypes: true })) {
    const rel = relative ? `${relative}/${entry.name}` : entry.name;
    if (entry.isDirectory()) {
      if (entry.name !== "_generated" && entry.name !== "node_modules" && !entry.name.startsWith(".")) {
        found.push(...modulePaths(dir, rel));
      }
      continue;
    }
    const skip =
      !MODULE_EXTENSIONS.some((extension) => entry.name.endsWith(extension)) ||
      entry.name.startsWith(".") ||
      entry.name.startsWith("#") ||
      (relative === "" && (entry.name === "schema.ts" || entry.name === "schema.js")) ||
      (entry.name.match(/\./g) ?? []).length > 1 ||
      rel.includes(" ") ||
      !/^\s{0,100}(import|export)/m.test(readFileSync(path.join(dir, rel), "utf8"));
    if (!skip) found.push(rel);
  }
  return found.sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
}

async function template(name: string) {
  return await import(pathToFileURL(path.join(convexCliDir, "codegen_templates", name)).href);
}

/**
 * The data model for a folder with a schema. The CLI's own template module pulls in the whole CLI,
 * so its text is repeated here.
 */
function dataModelDTS(header: (description: string) => string): string {
  return `
  ${header("Generated data model types.")}
  import type { DataModelFromSchemaDefinition, DocumentByName, TableNamesInDataModel, SystemTableNames } from "convex/server";
  import type { GenericId } from "convex/values";
  import schema from "../schema.js";

  /**
   * The names of all of your Convex tables.
   */
  export type TableNames = TableNamesInDataModel<DataModel>;

  /**
   * The type of a document stored in Convex.
   *
   * @typeParam TableName - A string literal type of the table name (like "users").
   */
  export type Doc<TableName extends TableNames> = DocumentByName<DataModel, TableName>;

  /**
   * An identifier for a document in Convex.
   *
   * Convex documents are uniquely identified by their \`Id\`, which is accessible
   * on the \`_id\` field. To learn more, see [Document IDs](https://docs.convex.dev/using/document-ids).
   *
   * Documents can be loaded using \`db.get(tableName, id)\` in query and mutation functions.
   *
   * IDs are just strings at runtime, but this type can be used to distinguish them from other
   * strings when type checking.
   *
   * @typeParam TableName - A string literal type of the table name (like "users").
   */
  export type Id<TableName extends TableNames | SystemTableNames> = GenericId<TableName>;

  /**
   * A type describing your Convex data model.
   *
   * This type includes information about what tables you have, the type of
   * documents stored in those tables, and the indexes defined on them.
   *
   * This type is used to parameterize methods like \`queryGeneric\` and
   * \`mutationGeneric\` to make them type-safe.
   */
  export type DataModel = DataModelFromSchemaDefinition<typeof schema>;
  `;
}

/** The generated files by name, formatted like the CLI formats them. */
export async function renderGenerated(): Promise<Record<string, string>> {
  const { apiCodegen } = await template("api.js");
  const { serverCodegen } = await template("server.js");
  const { header } = await template("common.js");
  const prettier = await import("prettier");
  const format = (source: string) => prettier.format(source, { parser: "typescript" });
  const api = apiCodegen(modulePaths(), { useTypeScript: false });
  const server = serverCodegen({ useTypeScript: false, envVars: undefined });
  return {
    "api.d.ts": await format(api.DTS),
    "api.js": await format(api.JS),
    "server.d.ts": await format(server.DTS),
    "server.js": await format(server.JS),
    "dataModel.d.ts": await format(dataModelDTS(header)),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  for (const [name, contents] of Object.entries(await renderGenerated())) {
    writeFileSync(path.join(generatedDir, name), contents);
  }
  console.log(`wrote ${generatedDir}`);
}

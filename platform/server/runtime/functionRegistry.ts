// Loads the backend's function modules and schema from a convex folder.
//
// Each `<dir>/<module>.ts` is imported; every export registered through
// `convex/server` (query, mutation, action and their internal forms) becomes
// the function `<module>:<export>`.
import { readdirSync, existsSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import type { SchemaJson } from "../storage/indexCatalog.ts";
import type { ValidatorJson } from "../values/validate.ts";

export type FunctionKind = "query" | "mutation" | "action";
export type Visibility = "public" | "internal";

export interface RegisteredFunction {
  path: string;
  kind: FunctionKind;
  visibility: Visibility;
  /** null when the function accepts any arguments. */
  argsValidator: ValidatorJson | null;
  returnsValidator: ValidatorJson | null;
  /** Runs the handler with `[args]` as Convex JSON text; answers the result as JSON text. */
  invoke(argsArrayJson: string): Promise<string>;
}

interface ConvexRegistration {
  isQuery?: boolean;
  isMutation?: boolean;
  isAction?: boolean;
  isPublic?: boolean;
  isInternal?: boolean;
  exportArgs(): string;
  exportReturns(): string;
  invokeQuery?(args: string): Promise<string>;
  invokeMutation?(args: string): Promise<string>;
  invokeAction?(requestId: string, args: string): Promise<string>;
}

const MODULE_FILE = /\.(ts|tsx|js|jsx|mjs|mts|cjs|cts)$/;

/** Files Convex's bundler does not treat as function modules; the same are skipped here. */
function isModuleFile(name: string, relative: string): boolean {
  return (
    MODULE_FILE.test(name) &&
    !name.startsWith(".") &&
    !name.startsWith("#") &&
    name !== "schema.ts" &&
    name !== "schema.js" &&
    // `*.test.ts`, `auth.config.ts`, tools: more than one dot means "not a module".
    (name.match(/\./g) ?? []).length === 1 &&
    !relative.includes(" ")
  );
}

/** "messages", "messages.js", "messages:list" → "messages:default" / "messages:list". */
export function canonicalPath(udfPath: string): string {
  const separator = udfPath.lastIndexOf(":");
  let moduleName = separator < 0 ? udfPath : udfPath.slice(0, separator);
  const exportName = separator < 0 ? "default" : udfPath.slice(separator + 1);
  if (moduleName.endsWith(".js")) moduleName = moduleName.slice(0, -3);
  return `${moduleName}:${exportName}`;
}

function moduleFiles(dir: string, relative = ""): string[] {
  const files: string[] = [];
  for (const entry of readdirSync(path.join(dir, relative), { withFileTypes: true })) {
    const child = relative ? `${relative}/${entry.name}` : entry.name;
    if (entry.isDirectory()) {
      const skipped = entry.name.startsWith(".") || entry.name === "node_modules" || child === "_generated";
      if (!skipped) files.push(...moduleFiles(dir, child));
    } else if (isModuleFile(entry.name, child)) {
      files.push(child);
    }
  }
  return files.sort();
}

function asRegistration(value: unknown): ConvexRegistration | null {
  if (typeof value !== "function" && (typeof value !== "object" || value === null)) return null;
  const candidate = value as ConvexRegistration;
  return candidate.isQuery || candidate.isMutation || candidate.isAction ? candidate : null;
}

function parseValidator(text: string): ValidatorJson | null {
  const json = JSON.parse(text) as ValidatorJson | null;
  return json === null || json.type === "any" ? null : json;
}

function describe(path: string, registration: ConvexRegistration): RegisteredFunction {
  const kind: FunctionKind = registration.isQuery ? "query" : registration.isMutation ? "mutation" : "action";
  const invoke =
    kind === "query"
      ? (args: string) => registration.invokeQuery!(args)
      : kind === "mutation"
        ? (args: string) => registration.invokeMutation!(args)
        : (args: string) => registration.invokeAction!("", args);
  return {
    path,
    kind,
    visibility: registration.isInternal ? "internal" : "public",
    argsValidator: parseValidator(registration.exportArgs()),
    returnsValidator: parseValidator(registration.exportReturns()),
    invoke,
  };
}

export class FunctionRegistry {
  private constructor(
    private readonly functions: Map<string, RegisteredFunction>,
    readonly schema: SchemaJson | null,
  ) {}

  static async load(convexDir: string): Promise<FunctionRegistry> {
    const functions = new Map<string, RegisteredFunction>();
    for (const file of moduleFiles(convexDir)) {
      const moduleName = file.replace(MODULE_FILE, "");
      let exports: Record<string, unknown>;
      try {
        exports = await import(pathToFileURL(path.join(convexDir, file)).href);
      } catch (error) {
        throw new Error(`Could not load backend module ${file}: ${(error as Error).message}`, { cause: error });
      }
      for (const [exportName, value] of Object.entries(exports)) {
        const registration = asRegistration(value);
        if (registration) functions.set(`${moduleName}:${exportName}`, describe(`${moduleName}:${exportName}`, registration));
      }
    }
    let schema: SchemaJson | null = null;
    const schemaFile = ["schema.ts", "schema.js"].map((name) => path.join(convexDir, name)).find(existsSync);
    if (schemaFile) {
      const definition = (await import(pathToFileURL(schemaFile).href)).default as { export(): string };
      schema = JSON.parse(definition.export()) as SchemaJson;
    }
    return new FunctionRegistry(functions, schema);
  }

  lookup(udfPath: string): RegisteredFunction | undefined {
    return this.functions.get(canonicalPath(udfPath));
  }

  paths(): string[] {
    return [...this.functions.keys()];
  }
}

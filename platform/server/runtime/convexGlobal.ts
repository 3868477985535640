// Installs the `Convex` global through which `convex/server` reaches the
// backend (see convex/src/server/impl/syscall.ts): each call is routed to the
// function running in the current async context.
import { executionStorage, type ExecutionContext } from "./executionContext.ts";

function currentContext(op: string): ExecutionContext {
  const ctx = executionStorage.getStore();
  if (!ctx) throw new Error(`${op} was called outside of a running backend function.`);
  return ctx;
}

export function installConvexGlobal() {
  const global = globalThis as { Convex?: unknown };
  if (global.Convex) return;
  global.Convex = {
    syscall(op: string, jsonArgs: string): string {
      const ctx = currentContext(op);
      return ctx.syscalls.sync(ctx, op, JSON.parse(jsonArgs));
    },
    asyncSyscall(op: string, jsonArgs: string): Promise<string> {
      try {
        const ctx = currentContext(op);
        return ctx.syscalls.async(ctx, op, JSON.parse(jsonArgs));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    jsSyscall(op: string): never {
      throw new Error(`${op} is not supported by this backend.`);
    },
  };
}

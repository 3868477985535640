// A stand-in backend client for store screen tests: queries answer from plain functions of their
// arguments, paged queries slice a list, and every subscription is recorded with its arguments.
import { ConvexProviderWithAuth, type ConvexReactClient } from "convex/react";
import { getFunctionName, type FunctionReference } from "convex/server";
import { useCallback, type ReactNode } from "react";
import { vi } from "vitest";
import { sessionStore } from "../../core/session/sessionStore";

type Answer = (args: Record<string, unknown>) => unknown;

/** Serves `items` in pages as a paginated query does; the cursor is the next offset. */
export function pagedAnswer(items: (args: Record<string, unknown>) => unknown[]): Answer {
  return (args) => {
    const { numItems, cursor } = args.paginationOpts as { numItems: number; cursor: string | null };
    const all = items(args);
    const start = cursor === null ? 0 : Number(cursor);
    const end = start + numItems;
    return { page: all.slice(start, end), isDone: end >= all.length, continueCursor: String(end) };
  };
}

export function fakeStoreBackend(answers: Record<string, Answer>) {
  const subscriptions: { name: string; args: Record<string, unknown> }[] = [];
  const client = {
    logger: { warn: () => undefined, error: () => undefined, log: () => undefined, logVerbose: () => undefined },
    watchQuery: (reference: FunctionReference<"query">, args: Record<string, unknown>) => {
      const name = getFunctionName(reference);
      subscriptions.push({ name, args });
      return {
        localQueryResult: () => answers[name]?.(args),
        onUpdate: () => () => undefined,
        journal: () => undefined,
      };
    },
    mutation: vi.fn(async (..._call: unknown[]) => null),
    setAuth: (fetchToken: () => Promise<string | null>, onChange: (authenticated: boolean) => void) => {
      void fetchToken().then((token) => onChange(token !== null));
    },
    clearAuth: () => undefined,
  };
  /** The arguments each subscription to `name` was made with, less the paging options. */
  const argsOf = (name: string) =>
    subscriptions
      .filter((subscription) => subscription.name === name)
      .map(({ args: { paginationOpts: _paging, ...rest } }) => rest);
  return { client: client as unknown as ConvexReactClient, mutation: client.mutation, argsOf };
}

function useSessionAuth() {
  const signedIn = sessionStore((state) => state.user !== null);
  const fetchAccessToken = useCallback(async () => "access-token", []);
  return { isLoading: false, isAuthenticated: signedIn, fetchAccessToken };
}

/** Wraps a screen in the fake client, authenticated with the backend whenever the session has a user. */
export function FakeBackendProvider({ client, children }: { client: ConvexReactClient; children: ReactNode }) {
  return (
    <ConvexProviderWithAuth client={client} useAuth={useSessionAuth}>
      {children}
    </ConvexProviderWithAuth>
  );
}

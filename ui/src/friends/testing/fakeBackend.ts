// A stand-in for the backend client's React hooks in component tests: queries answer from a table,
// mutations are recorded and settle as the test says, paged queries report their page requests.
import { getFunctionName } from "convex/server";

type Outcome = (name: string, args: unknown) => Promise<unknown>;

export const backend = {
  answers: {} as Record<string, unknown>,
  queried: [] as [string, unknown][],
  calls: [] as [string, unknown][],
  outcome: (() => Promise.resolve(null)) as Outcome,
  paged: { results: [] as unknown[], status: "LoadingFirstPage" as string, initialNumItems: 0, loadMoreCalls: [] as number[] },
  reset() {
    this.answers = {};
    this.queried = [];
    this.calls = [];
    this.outcome = () => Promise.resolve(null);
    this.paged = { results: [], status: "LoadingFirstPage", initialNumItems: 0, loadMoreCalls: [] };
  },
};

export function fakeConvexReact(actual: Record<string, unknown>) {
  const mutations = new Map<string, (args: unknown) => Promise<unknown>>();
  return {
    ...actual,
    useConvexAuth: () => ({ isLoading: false, isAuthenticated: true }),
    useQuery: (reference: unknown, args: unknown) => {
      if (args === "skip") return undefined;
      const name = getFunctionName(reference as never);
      backend.queried.push([name, args]);
      return backend.answers[name];
    },
    useMutation: (reference: unknown) => {
      const name = getFunctionName(reference as never);
      if (!mutations.has(name)) {
        mutations.set(name, (args) => {
          backend.calls.push([name, args]);
          return backend.outcome(name, args);
        });
      }
      return mutations.get(name);
    },
    usePaginatedQuery: (_reference: unknown, args: unknown, options: { initialNumItems: number }) => {
      if (args === "skip") return { results: [], status: "LoadingFirstPage", loadMore: () => undefined };
      backend.paged.initialNumItems = options.initialNumItems;
      return {
        results: backend.paged.results,
        status: backend.paged.status,
        loadMore: (numItems: number) => backend.paged.loadMoreCalls.push(numItems),
      };
    },
  };
}

// A stand-in for the backend client's React hooks in chat component tests: queries answer from a table,
// mutations and actions record their calls and answer what the test sets.
import { getFunctionName } from "convex/server";
import type { ReactNode } from "react";
import { CommunicationProvider } from "../../core/providers/CommunicationProvider";
import { PLAYER } from "../../launcher/testing/signedInUser";

export const chatBackend = {
  answers: {} as Record<string, unknown>,
  calls: [] as [string, unknown][],
  outcome: (_name: string, _args: unknown): Promise<unknown> => Promise.resolve(null),
  reset() {
    this.answers = {};
    this.calls = [];
    this.outcome = () => Promise.resolve(null);
  },
};

const callable = (reference: unknown) => {
  const name = getFunctionName(reference as never);
  return (args: unknown) => {
    chatBackend.calls.push([name, args]);
    return chatBackend.outcome(name, args);
  };
};

export function convexReactDouble<Actual extends object>(actual: Actual) {
  const stable = new Map<string, (args: unknown) => Promise<unknown>>();
  const once = (reference: unknown) => {
    const name = getFunctionName(reference as never);
    if (!stable.has(name)) stable.set(name, callable(reference));
    return stable.get(name)!;
  };
  return {
    ...actual,
    useConvexAuth: () => ({ isLoading: false, isAuthenticated: true }),
    useQuery: (reference: unknown, args: unknown) =>
      args === "skip" ? undefined : chatBackend.answers[getFunctionName(reference as never)],
    useMutation: once,
    useAction: once,
  };
}

export const callsTo = (name: string) => chatBackend.calls.filter(([called]) => called === name).map(([, args]) => args);

export function WithCommunication({ children }: { children: ReactNode }) {
  return (
    <CommunicationProvider currentUser={PLAYER} client={null as never} clubIcon="/club.webp">
      {children}
    </CommunicationProvider>
  );
}

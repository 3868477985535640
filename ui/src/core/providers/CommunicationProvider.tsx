import type { ConvexReactClient } from "convex/react";
import { createContext, useContext, type ReactNode } from "react";
import type { SessionUser } from "../session/sessionUser";

export interface CommunicationContextValue {
  currentUser: SessionUser | null;
  client: ConvexReactClient;
  /** The icon shown for clubs without their own. */
  clubIcon: string;
}

const CommunicationContext = createContext<CommunicationContextValue | null>(null);

export function CommunicationProvider({ children, ...value }: CommunicationContextValue & { children: ReactNode }) {
  return <CommunicationContext.Provider value={value}>{children}</CommunicationContext.Provider>;
}

export function useCommunication(): CommunicationContextValue {
  const context = useContext(CommunicationContext);
  if (!context) throw new Error("Communication components must be rendered inside <CommunicationProvider>");
  return context;
}

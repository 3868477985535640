import type { ReactNode } from "react";
import { Navigate, Outlet } from "react-router";
import { sessionStore } from "../session/sessionStore";
import type { UserRole } from "../session/sessionUser";
import { CenteredSpinner } from "../ui/Spinner";
import { PATHS } from "./paths";

/** Renders its child routes for a signed-in user; signed out, replaces the entry with "/games". */
export function RequireSignedIn({ children }: { children?: ReactNode }) {
  const isInitialized = sessionStore((state) => state.isInitialized);
  const isAuthenticated = sessionStore((state) => state.isAuthenticated);
  if (!isInitialized) return <CenteredSpinner />;
  if (!isAuthenticated) return <Navigate to={PATHS.GAMES} replace />;
  return children ?? <Outlet />;
}

interface RequireRoleProps {
  roles: readonly UserRole[];
  redirectTo?: string;
  children?: ReactNode;
}

/** Renders its child routes for users with one of the roles; everyone else is redirected. */
export function RequireRole({ roles, redirectTo = PATHS.GAMES, children }: RequireRoleProps) {
  const isInitialized = sessionStore((state) => state.isInitialized);
  const isAuthenticated = sessionStore((state) => state.isAuthenticated);
  const role = sessionStore((state) => state.user?.role);
  if (!isInitialized) return <CenteredSpinner />;
  if (!isAuthenticated || !role || !roles.includes(role)) return <Navigate to={redirectTo} replace />;
  return children ?? <Outlet />;
}

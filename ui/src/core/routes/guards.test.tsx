import { act, render, screen } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { sessionStore } from "../session/sessionStore";
import type { SessionUser } from "../session/sessionUser";
import { RequireRole, RequireSignedIn } from "./guards";

const user = (role: SessionUser["role"]): SessionUser => ({
  uid: "u1",
  email: "player@example.test",
  convexId: "p1",
  identifier: "player",
  role,
});

function renderAt(path: string) {
  const router = createMemoryRouter(
    [
      { path: "/games", element: <p>games page</p> },
      { path: "/developer/request", element: <p>request page</p> },
      { path: "/account", element: <RequireSignedIn />, children: [{ path: "library", element: <p>library</p> }] },
      {
        path: "/developer",
        element: <RequireRole roles={["developer", "admin"]} redirectTo="/developer/request" />,
        children: [{ path: "games", element: <p>developer games</p> }],
      },
      { path: "/dashboard", element: <RequireRole roles={["admin"]} />, children: [{ index: true, element: <p>dashboard</p> }] },
    ],
    { initialEntries: ["/start", path], initialIndex: 1 },
  );
  render(<RouterProvider router={router} />);
  return router;
}

describe("route guards", () => {
  afterEach(() => sessionStore.setState({ user: null, isAuthenticated: false, isInitialized: false, isLoading: false }));

  it("shows a spinner until the session is known, then the screen", () => {
    renderAt("/account/library");
    expect(screen.getByRole("status")).toBeInTheDocument();
    act(() => sessionStore.getState().setUser(user("user"), "token"));
    expect(screen.getByText("library")).toBeInTheDocument();
  });

  it("sends a signed-out visitor to /games, replacing the entry", () => {
    const router = renderAt("/account/library");
    act(() => sessionStore.getState().reset());
    expect(screen.getByText("games page")).toBeInTheDocument();
    expect(router.state.location.pathname).toBe("/games");
    expect(router.state.historyAction).toBe("REPLACE");
  });

  it.each([
    { role: "user", path: "/developer/games", lands: "request page" },
    { role: "developer", path: "/developer/games", lands: "developer games" },
    { role: "admin", path: "/developer/games", lands: "developer games" },
    { role: "user", path: "/dashboard", lands: "games page" },
    { role: "developer", path: "/dashboard", lands: "games page" },
    { role: "admin", path: "/dashboard", lands: "dashboard" },
  ] as const)("a $role opening $path lands on the $lands", ({ role, path, lands }) => {
    sessionStore.getState().setUser(user(role), "token");
    renderAt(path);
    expect(screen.getByText(lands)).toBeInTheDocument();
  });
});

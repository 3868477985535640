// Renders one administration screen for a signed-in administrator against the stand-in backend client.
import { render } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { getFunctionName, type FunctionReference } from "convex/server";
import type { ReactElement } from "react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { signIn } from "../../launcher/testing/signedInUser";
import { FakeBackendProvider, fakeStoreBackend } from "../../store/testing/fakeStoreBackend";

export const ADMIN = {
  uid: "auth-admin",
  email: "admin@talvo.test",
  convexId: "profile-admin",
  identifier: "admin",
  role: "admin" as const,
};

interface AdminScreenOptions {
  /** The screen's route pattern and the address it opens at. */
  path: string;
  address?: string;
  answers: Parameters<typeof fakeStoreBackend>[0];
}

export function renderAdminScreen(screen: ReactElement, { path, address = path, answers }: AdminScreenOptions) {
  signIn(ADMIN);
  const backend = fakeStoreBackend(answers);
  const router = createMemoryRouter(
    [
      { path, element: screen },
      { path: "/dashboard", element: <p>dashboard</p> },
    ],
    { initialEntries: [address] },
  );
  render(
    <FakeBackendProvider client={backend.client}>
      <RouterProvider router={router} />
    </FakeBackendProvider>,
  );
  /** Every mutation called so far, by name, with its arguments. */
  const mutations = () =>
    backend.mutation.mock.calls.map(([reference, args]) => ({
      name: getFunctionName(reference as FunctionReference<"mutation">),
      args,
    }));
  return { backend, router, mutations, user: userEvent.setup({ delay: null }) };
}

import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ConvexProvider } from "convex/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ModalHost } from "../../modals/ModalHost";
import { modalStore } from "../../modals/modalStore";
import { AuthError, type AuthFlows } from "../authFlows";
import { AuthProvider } from "../AuthProvider";

function fakeFlows(overrides: Partial<AuthFlows> = {}): AuthFlows {
  return {
    signIn: vi.fn(async () => ({ user: { id: "u", email: "a@b.test", name: null, profilePictureUrl: null }, token: "tok" })),
    signUp: vi.fn(async () => ({ id: "u", email: "a@b.test", name: "Ann", profilePictureUrl: null })),
    signOut: vi.fn(async () => undefined),
    requestEmailVerification: vi.fn(async () => undefined),
    verifyEmail: vi.fn(async () => ({ token: "verified-token" })),
    requestPasswordReset: vi.fn(async () => undefined),
    resetPassword: vi.fn(async () => undefined),
    verifyPassword: vi.fn(async () => true),
    changePassword: vi.fn(async () => ({ token: null })),
    ...overrides,
  };
}

/** Opens the dialog and waits for its form, which loads on first open. */
async function openAuth(view: string, flows: AuthFlows, backend: { mutation: ReturnType<typeof vi.fn> } = { mutation: vi.fn() }) {
  const onAuthComplete = vi.fn(() => modalStore.getState().onClose());
  render(
    <ConvexProvider client={backend as never}>
      <AuthProvider client={{} as never} authBaseUrl="http://site.test" onAuthComplete={onAuthComplete} flows={flows}>
        <ModalHost />
      </AuthProvider>
    </ConvexProvider>,
  );
  act(() => modalStore.getState().onOpen("Auth", { view }));
  await screen.findByRole("dialog");
  return { onAuthComplete, user: userEvent.setup({ delay: null }) };
}

const dialog = () => screen.getByRole("dialog");
const field = (placeholder: string) => screen.getByPlaceholderText(placeholder);

describe("Auth dialog", () => {
  afterEach(() => {
    act(() => modalStore.getState().onClose());
    document.cookie = "sessionToken=; Path=/; Max-Age=0";
  });

  it("validates the sign-in form before calling the service", async () => {
    const flows = fakeFlows();
    const { user } = await openAuth("signin", flows);
    await user.type(field("Email address"), "not-an-address");
    await user.type(field("Password"), "short");
    await user.click(screen.getByRole("button", { name: "Sign in" }));
    // The form's checks run asynchronously after the press; their messages follow.
    await waitFor(() => {
      expect(dialog()).toHaveTextContent("Invalid email address");
      expect(dialog()).toHaveTextContent("Password must be at least 8 characters");
    });
    expect(flows.signIn).not.toHaveBeenCalled();
  });

  it("signs in: stores the token, completes and closes", async () => {
    const flows = fakeFlows();
    const { user, onAuthComplete } = await openAuth("signin", flows);
    await user.type(field("Email address"), "ann@example.test");
    await user.type(field("Password"), "correct horse");
    await user.click(screen.getByRole("button", { name: "Sign in" }));
    await waitFor(() => expect(onAuthComplete).toHaveBeenCalledWith("tok"));
    expect(document.cookie).toContain("sessionToken=tok");
    expect(modalStore.getState().modalState).toBeNull();
  });

  it("reports a sign-in without a session token", async () => {
    const flows = fakeFlows({ signIn: vi.fn(async () => ({ user: { id: "u", email: "", name: null, profilePictureUrl: null }, token: null })) });
    const { user } = await openAuth("signin", flows);
    await user.type(field("Email address"), "ann@example.test");
    await user.type(field("Password"), "correct horse");
    await user.click(screen.getByRole("button", { name: "Sign in" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("No session token received");
  });

  it("sends an unverified account a code and moves to the code view", async () => {
    const flows = fakeFlows({
      signIn: vi.fn(async () => {
        throw new AuthError("EMAIL_NOT_VERIFIED", "Please verify your email before signing in");
      }),
    });
    const { user } = await openAuth("signin", flows);
    await user.type(field("Email address"), "new@example.test");
    await user.type(field("Password"), "correct horse");
    await user.click(screen.getByRole("button", { name: "Sign in" }));
    expect(await screen.findByText("Check your email")).toBeInTheDocument();
    expect(dialog()).toHaveTextContent("We sent a 6-digit code to new@example.test");
    expect(flows.requestEmailVerification).toHaveBeenCalledWith("new@example.test");
  });

  it("checks that the passwords match, signs up and asks for the code", async () => {
    const flows = fakeFlows();
    const { user } = await openAuth("signup", flows);
    await user.type(field("Full name"), "A");
    await user.type(field("Email address"), "ann@example.test");
    await user.type(field("Password"), "password-1");
    await user.type(field("Confirm password"), "password-2");
    await user.click(screen.getByRole("button", { name: "Create account" }));
    await waitFor(() => {
      expect(dialog()).toHaveTextContent("Name must be at least 2 characters");
      expect(dialog()).toHaveTextContent("Passwords don't match");
    });

    await user.type(field("Full name"), "nn");
    await user.clear(field("Confirm password"));
    await user.type(field("Confirm password"), "password-1");
    await user.click(screen.getByRole("button", { name: "Create account" }));
    expect(await screen.findByText("Check your email")).toBeInTheDocument();
    expect(flows.signUp).toHaveBeenCalledWith("ann@example.test", "password-1", "Ann");
  });

  it("offers to resend the code to an existing unverified account", async () => {
    const flows = fakeFlows({
      signUp: vi.fn(async () => {
        throw new AuthError("USER_ALREADY_EXISTS_EMAIL_NOT_VERIFIED", "User already exists");
      }),
    });
    const { user } = await openAuth("signup", flows);
    await user.type(field("Full name"), "Ann");
    await user.type(field("Email address"), "ann@example.test");
    await user.type(field("Password"), "password-1");
    await user.type(field("Confirm password"), "password-1");
    await user.click(screen.getByRole("button", { name: "Create account" }));
    await user.click(await screen.findByRole("button", { name: "Verify your email — resend code" }));
    expect(flows.requestEmailVerification).toHaveBeenCalledWith("ann@example.test");
    expect(await screen.findByText("Check your email")).toBeInTheDocument();
  });

  it("takes digits only in the code and verifies on the sixth", async () => {
    const flows = fakeFlows({
      verifyEmail: vi.fn(async () => {
        throw new Error("");
      }),
    });
    const { user } = await openAuth("verify", flows);
    const code = screen.getByLabelText("One-time code");
    await user.type(code, "12a-34");
    expect(code).toHaveValue("1234");
    expect(screen.getByRole("button", { name: "Verify email" })).toBeDisabled();
    await user.type(code, "56");
    await waitFor(() => expect(flows.verifyEmail).toHaveBeenCalledWith("", "123456"));
    expect(await screen.findByRole("alert")).toHaveTextContent("Invalid or expired code");
    expect(code).toHaveValue("");
  });

  it("moves on to the code step even when the reset request fails", async () => {
    const flows = fakeFlows({
      requestPasswordReset: vi.fn(async () => {
        throw new Error("unknown address");
      }),
    });
    const backend = { mutation: vi.fn(async () => ({ token: null, error: "Invalid or expired code" })) };
    const { user } = await openAuth("forgot", flows, backend);
    await user.type(field("Email address"), "nobody@example.test");
    await user.click(screen.getByRole("button", { name: "Send reset code" }));
    expect(await screen.findByText("We sent a code to")).toBeInTheDocument();

    await user.type(screen.getByLabelText("One-time code"), "000000");
    expect(await screen.findByRole("alert")).toHaveTextContent("Invalid or expired code");
    expect(backend.mutation).toHaveBeenCalledWith(expect.anything(), { email: "nobody@example.test", otp: "000000" }, expect.anything());
  });

  it("resets the password with the token the code gave, then returns to sign-in with the e-mail", async () => {
    const flows = fakeFlows();
    const backend = { mutation: vi.fn(async () => ({ token: "reset-token" })) };
    const { user } = await openAuth("forgot", flows, backend);
    await user.type(field("Email address"), "ann@example.test");
    await user.click(screen.getByRole("button", { name: "Send reset code" }));
    await user.type(await screen.findByLabelText("One-time code"), "123456");
    expect(await screen.findByText("Set new password")).toBeInTheDocument();
    await user.type(field("New password"), "brand-new-pass");
    await user.type(field("Confirm new password"), "brand-new-pass");
    await user.click(screen.getByRole("button", { name: "Reset password" }));
    expect(await screen.findByText("Welcome back")).toBeInTheDocument();
    expect(flows.resetPassword).toHaveBeenCalledWith("reset-token", "brand-new-pass");
    expect(field("Email address")).toHaveValue("ann@example.test");
  });

  it("refuses a new password equal to the current one", async () => {
    const flows = fakeFlows();
    const { user } = await openAuth("change", flows);
    await user.click(screen.getByRole("button", { name: "Change password" }));
    await waitFor(() => expect(dialog()).toHaveTextContent("Enter your current password"));
    await user.type(field("Current password"), "same-password");
    await user.type(field("New password"), "same-password");
    await user.type(field("Confirm new password"), "same-password");
    await user.click(screen.getByRole("button", { name: "Change password" }));
    await waitFor(() => expect(dialog()).toHaveTextContent("New password must differ from the current one"));
    expect(flows.changePassword).not.toHaveBeenCalled();
  });

  it("starts every opening at the requested view with no remembered e-mail", async () => {
    const { user } = await openAuth("signin", fakeFlows());
    await user.type(field("Email address"), "ann@example.test");
    await user.click(screen.getByRole("button", { name: "Sign up" }));
    expect(field("Email address")).toHaveValue("ann@example.test");
    act(() => modalStore.getState().onClose());
    act(() => modalStore.getState().onOpen("Auth", { view: "signin" }));
    expect(await screen.findByText("Welcome back")).toBeInTheDocument();
    expect(field("Email address")).toHaveValue("");
  });
});

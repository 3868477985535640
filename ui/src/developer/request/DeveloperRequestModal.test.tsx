import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import { signIn, signOut } from "../../launcher/testing/signedInUser";
import { FakeBackendProvider, fakeStoreBackend } from "../../store/testing/fakeStoreBackend";
import type { DeveloperRequest } from "../model/types";
import { DeveloperRequestModal } from "./DeveloperRequestModal";

function renderModal(request: DeveloperRequest | null, { signedIn = true } = {}) {
  if (signedIn) signIn();
  modalStore.getState().onOpen("DeveloperRequest");
  const backend = fakeStoreBackend({ "developers:getMyDeveloperRequest": () => request });
  render(
    <FakeBackendProvider client={backend.client}>
      <DeveloperRequestModal />
    </FakeBackendProvider>,
  );
  return { backend, user: userEvent.setup({ delay: null }) };
}

describe("the developer access dialog", () => {
  afterEach(signOut);

  it.each<[string, DeveloperRequest | null, boolean, string, string]>([
    ["signed out", null, false, "Sign in required", "Please sign in to request developer access."],
    ["approved", { status: "approved" }, true, "You're a developer", "Done"],
    ["pending", { status: "pending" }, true, "Request submitted", "Got it"],
  ])("%s: %s", async (_, request, signedIn, heading, text) => {
    renderModal(request, { signedIn });
    expect(await screen.findByText(heading)).toBeInTheDocument();
    expect(screen.getByText(text)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Submit request" })).toBeNull();
  });

  it("asks a denied requester for more and resubmits the trimmed details", async () => {
    const { backend, user } = renderModal({ status: "denied" });
    expect(
      await screen.findByText("Your previous request needs more information. Please review your details and resubmit."),
    ).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Submit request" }));
    expect(await screen.findByText("Organization name is required")).toBeInTheDocument();
    expect(screen.getByText("Please select your country")).toBeInTheDocument();
    expect(backend.mutation).not.toHaveBeenCalled();

    await user.type(screen.getByRole("textbox", { name: "Organization name" }), "  Star Forge ");
    await user.selectOptions(screen.getByRole("combobox", { name: "Country" }), "Finland");
    await user.click(screen.getByRole("button", { name: "Submit request" }));
    expect(await screen.findByText("Request submitted")).toBeInTheDocument();
    expect(backend.mutation.mock.calls[0][1]).toEqual({ organizationName: "Star Forge", country: "Finland" });
  });

  it("shows the backend's refusal, and its fallback for an empty one", async () => {
    const { backend, user } = renderModal(null);
    backend.mutation.mockRejectedValueOnce(new Error("Your request is already under review.")).mockRejectedValueOnce({});
    await user.type(await screen.findByRole("textbox", { name: "Organization name" }), "Forge");
    await user.selectOptions(screen.getByRole("combobox", { name: "Country" }), "Chile");
    await user.click(screen.getByRole("button", { name: "Submit request" }));
    expect(await screen.findByText("Your request is already under review.")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Submit request" }));
    expect(await screen.findByText("Something went wrong. Please try again.")).toBeInTheDocument();
    await vi.waitFor(() => expect(backend.mutation).toHaveBeenCalledTimes(2));
  });
});

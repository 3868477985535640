import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import { installStore } from "../../core/stores/installStore";
import { installFakeHost } from "../testing/fakeHost";
import { launcherSettingsStore } from "./launcherSettingsStore";
import { PreferencesModal } from "./PreferencesModal";

let host: ReturnType<typeof installFakeHost> | undefined;

function open(handlers: Parameters<typeof installFakeHost>[0]) {
  host = installFakeHost(handlers);
  modalStore.getState().onOpen("Preferences");
  render(<PreferencesModal open />);
}

const limitField = () => screen.getByLabelText("Download limit in MB/s");
const save = () => userEvent.click(screen.getByRole("button", { name: "Save" }));

beforeEach(() => {
  launcherSettingsStore.setState({ downloadLimitMBps: null, parallelDownloads: 1 });
  installStore.setState({ defaultInstallRoot: null });
});
afterEach(() => {
  host?.remove();
  host = undefined;
});

describe("Preferences", () => {
  it("keeps its title and description", () => {
    open({});
    expect(screen.getByText("Preferences")).toBeInTheDocument();
    expect(screen.getByText("Manage your privacy and communication.")).toBeInTheDocument();
    expect(screen.queryByText("Preferences are coming soon.")).toBeNull();
  });

  it("hands a valid limit to the host and stores the settings", async () => {
    open({ set_download_limit: () => null, "plugin:dialog|open": () => "/mnt/games" });
    await userEvent.click(screen.getByLabelText("Limit download speed"));
    await userEvent.type(limitField(), "2.5");
    await userEvent.selectOptions(screen.getByLabelText("Downloads at the same time"), "3");
    await userEvent.click(screen.getByRole("button", { name: "Browse" }));
    await waitFor(() => expect(screen.getByLabelText("Default install folder")).toHaveValue("/mnt/games"));
    await save();
    expect(host!.callsOf("set_download_limit")).toEqual([{ bytesPerSecond: 2_500_000 }]);
    expect(launcherSettingsStore.getState()).toMatchObject({ downloadLimitMBps: 2.5, parallelDownloads: 3 });
    expect(installStore.getState().defaultInstallRoot).toBe("/mnt/games");
    expect(modalStore.getState().modalState).toBeNull();
  });

  it("refuses a limit that is not a number and sends nothing", async () => {
    open({ set_download_limit: () => null });
    await userEvent.click(screen.getByLabelText("Limit download speed"));
    await userEvent.type(limitField(), "fast");
    await save();
    expect(screen.getByRole("alert")).toHaveTextContent("Enter a number of MB/s, such as 5 or 2.5.");
    expect(host!.callsOf("set_download_limit")).toEqual([]);
    expect(launcherSettingsStore.getState().downloadLimitMBps).toBeNull();
  });

  it("turning the limit off sends no limit", async () => {
    launcherSettingsStore.setState({ downloadLimitMBps: 4 });
    open({ set_download_limit: () => null });
    expect(limitField()).toHaveValue("4");
    await userEvent.click(screen.getByLabelText("Limit download speed"));
    expect(limitField()).toBeDisabled();
    await save();
    expect(host!.callsOf("set_download_limit")).toEqual([{ bytesPerSecond: null }]);
    expect(launcherSettingsStore.getState().downloadLimitMBps).toBeNull();
  });

  it("keeps the old settings when the host refuses the limit", async () => {
    open({ set_download_limit: () => Promise.reject("bytesPerSecond must be above 0") });
    await userEvent.click(screen.getByLabelText("Limit download speed"));
    await userEvent.type(limitField(), "5");
    await userEvent.selectOptions(screen.getByLabelText("Downloads at the same time"), "2");
    await save();
    expect(await screen.findByRole("alert")).toHaveTextContent("bytesPerSecond must be above 0");
    expect(launcherSettingsStore.getState()).toMatchObject({ downloadLimitMBps: null, parallelDownloads: 1 });
  });

  it("in a browser offers no download settings", () => {
    modalStore.getState().onOpen("Preferences");
    render(<PreferencesModal open />);
    expect(screen.getByText("Download settings are available in the desktop app.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Save" })).toBeNull();
  });
});

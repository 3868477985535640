import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import { installStore } from "../../core/stores/installStore";
import { deferred, installFakeHost } from "../testing/fakeHost";
import { InstallGameDialog } from "./InstallGameDialog";

const GB = 1024 ** 3;

function openDialog(onConfirm = vi.fn()) {
  modalStore.getState().onOpen("InstallGame", {
    title: "Starfall Drift",
    thumbnailUrl: "seed/games/starfall-drift/thumbnail.svg",
    slug: "starfall-drift",
    downloadSize: 1536,
    installSize: 2 * GB,
    onConfirm,
  });
  render(<InstallGameDialog />);
  return onConfirm;
}

const installButton = () => screen.getByRole("button", { name: "Install" });
const locationField = () => screen.getByLabelText("Install location") as HTMLInputElement;

let host: ReturnType<typeof installFakeHost>;

beforeEach(() => {
  installStore.setState({ defaultInstallRoot: null });
  modalStore.setState({ modalState: null });
});
afterEach(() => host?.remove());

describe("InstallGame dialog", () => {
  it("starts at the stored default, shows sizes and free space, and confirms that folder", async () => {
    installStore.setState({ defaultInstallRoot: "/mnt/games" });
    host = installFakeHost({ available_disk_space: () => 5 * GB });
    const onConfirm = openDialog();
    expect(screen.getByText("Starfall Drift")).toBeInTheDocument();
    expect(screen.getByText("1.5 KB")).toBeInTheDocument();
    expect(screen.getByText("2.0 GB")).toBeInTheDocument();
    expect(screen.getByText("Installs to games/starfall-drift")).toBeInTheDocument();
    expect(locationField().value).toBe("/mnt/games");
    expect(await screen.findByText("5.0 GB free")).toBeInTheDocument();
    expect(host.callsOf("available_disk_space")).toEqual([{ path: "/mnt/games" }]);

    await userEvent.click(installButton());
    expect(onConfirm).toHaveBeenCalledWith("/mnt/games");
    expect(installStore.getState().defaultInstallRoot).toBe("/mnt/games");
    expect(modalStore.getState().modalState).toBeNull();
  });

  it("reads Resolving… until the application-data directory arrives", async () => {
    const dataDir = deferred<string>();
    host = installFakeHost({ "plugin:path|app_data_dir": () => dataDir.promise, available_disk_space: () => null });
    openDialog();
    expect(locationField().value).toBe("Resolving…");
    expect(installButton()).toBeDisabled();
    await act(async () => dataDir.resolve("/home/player/.local/share/talvo"));
    expect(locationField().value).toBe("/home/player/.local/share/talvo");
    // An unknown free space never blocks the install.
    expect(installButton()).toBeEnabled();
  });

  it("stays disabled after a failing lookup until a folder is chosen, which becomes the default", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    host = installFakeHost({
      "plugin:path|app_data_dir": () => Promise.reject("no data directory"),
      "plugin:dialog|open": () => "/srv/games",
      available_disk_space: () => Promise.reject("boom"),
    });
    const onConfirm = openDialog();
    await waitFor(() => expect(locationField().value).toBe(""));
    expect(installButton()).toBeDisabled();

    await userEvent.click(screen.getByRole("button", { name: "Browse" }));
    expect(host.callsOf("plugin:dialog|open")).toEqual([
      { directory: true, multiple: false, title: "Choose install location", defaultPath: undefined },
    ]);
    await waitFor(() => expect(locationField().value).toBe("/srv/games"));
    await userEvent.click(installButton());
    expect(onConfirm).toHaveBeenCalledWith("/srv/games");
    expect(installStore.getState().defaultInstallRoot).toBe("/srv/games");
  });

  it.each([
    ["one byte short of the install size", true, 2 * GB - 1],
    ["exactly the install size", false, 2 * GB],
  ])("free space %s: warning shown %s", async (_name, warned, free) => {
    installStore.setState({ defaultInstallRoot: "/mnt/small" });
    host = installFakeHost({ available_disk_space: () => free });
    openDialog();
    await screen.findByText(/ free$/);
    const warning = screen.queryByText("Not enough free space on this drive. Choose another location.");
    expect(warning !== null).toBe(warned);
    expect(installButton()).toHaveProperty("disabled", warned);
  });

  it("drops the free space of a location that was replaced", async () => {
    installStore.setState({ defaultInstallRoot: "/slow" });
    const slow = deferred<number>();
    host = installFakeHost({
      available_disk_space: ({ path }) => (path === "/slow" ? slow.promise : 9 * GB),
      "plugin:dialog|open": () => "/fast",
    });
    openDialog();
    await userEvent.click(screen.getByRole("button", { name: "Browse" }));
    expect(await screen.findByText("9.0 GB free")).toBeInTheDocument();
    await act(async () => slow.resolve(1));
    expect(screen.getByText("9.0 GB free")).toBeInTheDocument();
    expect(installButton()).toBeEnabled();
  });

  it("Cancel closes without installing or changing the default", async () => {
    installStore.setState({ defaultInstallRoot: "/mnt/games" });
    host = installFakeHost({ available_disk_space: () => 5 * GB });
    const onConfirm = openDialog();
    await userEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(onConfirm).not.toHaveBeenCalled();
    expect(modalStore.getState().modalState).toBeNull();
    expect(installStore.getState().defaultInstallRoot).toBe("/mnt/games");
  });
});

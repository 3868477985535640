import { describe, expect, it, vi } from "vitest";
import { installFakeHost } from "./testing/fakeHost";
import { checkForUpdate, updatePrompt } from "./updateCheck";

const UPDATE = { version: "0.2.0", currentVersion: "0.1.5", notes: "Faster downloads", pubDate: null };

function hostAnswering(update: unknown, accept: boolean) {
  return installFakeHost({
    "plugin:updater|check": () => update,
    "plugin:dialog|message": () => accept,
    "plugin:updater|download_and_install": () => null,
    "plugin:process|restart": () => null,
  });
}

describe("update check", () => {
  it("words the question with the versions and the notes", () => {
    expect(updatePrompt(UPDATE)).toBe(
      "Version 0.2.0 is available (you have 0.1.5).\n\nFaster downloads\n\nInstall and restart now?",
    );
    expect(updatePrompt({ ...UPDATE, notes: "" })).toBe("Version 0.2.0 is available (you have 0.1.5).\n\nInstall and restart now?");
  });

  it("asks with Update/Later and, when accepted, installs then restarts", async () => {
    const host = hostAnswering(UPDATE, true);
    await checkForUpdate();
    expect(host.callsTo("plugin:dialog|message")[0]).toMatchObject({
      title: "Update available",
      kind: "info",
      okLabel: "Update",
      cancelLabel: "Later",
      buttons: "OkCancel",
    });
    expect(host.calls.map((call) => call.command)).toEqual([
      "plugin:updater|check",
      "plugin:dialog|message",
      "plugin:updater|download_and_install",
      "plugin:process|restart",
    ]);
  });

  it("does nothing more on Later or when there is no update", async () => {
    const later = hostAnswering(UPDATE, false);
    await checkForUpdate();
    expect(later.callsTo("plugin:updater|download_and_install")).toHaveLength(0);

    const none = hostAnswering(null, true);
    await checkForUpdate();
    expect(none.callsTo("plugin:dialog|message")).toHaveLength(0);
  });

  it("logs a failure and carries on", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    installFakeHost({
      "plugin:updater|check": () => {
        throw "signature did not verify";
      },
    });
    await expect(checkForUpdate()).resolves.toBeUndefined();
    expect(error).toHaveBeenCalledWith("[updater] update check failed:", "signature did not verify");
  });

  it("never asks anything in a browser", async () => {
    const confirm = vi.spyOn(window, "confirm");
    await checkForUpdate();
    expect(confirm).not.toHaveBeenCalled();
  });
});

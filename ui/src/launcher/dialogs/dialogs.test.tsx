import { render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { modalStore } from "../../core/modals/modalStore";
import type { GamePlatforms } from "../gameAction/gameTypes";
import { DeviceNotSupportedDialog } from "./DeviceNotSupportedDialog";
import { MobileQrDialog } from "./MobileQrDialog";

const NONE: GamePlatforms = { windows: false, macos: false, android: false, ios: false };

beforeEach(() => modalStore.setState({ modalState: null }));

describe("DeviceNotSupported", () => {
  it("lists the supported platforms in order, linking the mobile stores", () => {
    modalStore.getState().onOpen("DeviceNotSupported", {
      platforms: { ...NONE, ios: true, windows: true, android: true, androidUrl: "https://play.example/app", iosUrl: "" },
    });
    render(<DeviceNotSupportedDialog />);
    // jsdom's user agent names Linux.
    expect(screen.getByText("This game isn’t available on Linux. Play it on one of the supported platforms below.")).toBeInTheDocument();
    expect(screen.getAllByRole("listitem").map((item) => item.textContent)).toEqual(["Windows", "Android", "iOS"]);
    expect(screen.getByRole("link", { name: "Android" })).toHaveAttribute("href", "https://play.example/app");
    expect(screen.queryByRole("link", { name: "iOS" })).toBeNull();
    expect(screen.getByRole("button", { name: "Got it" })).toBeInTheDocument();
  });

  it("says more platforms are on the way when there are none", () => {
    modalStore.getState().onOpen("DeviceNotSupported", { platforms: NONE });
    render(<DeviceNotSupportedDialog />);
    expect(screen.getByText("This game isn’t available on Linux yet. Check back soon — more platforms are on the way.")).toBeInTheDocument();
    expect(screen.queryByText("Available on")).toBeNull();
  });
});

describe("MobileQr", () => {
  it("shows a code of the address with the label", () => {
    modalStore.getState().onOpen("MobileQr", { label: "Google Play", url: "https://play.example/app" });
    render(<MobileQrDialog />);
    expect(screen.getByRole("heading", { name: "Google Play" })).toBeInTheDocument();
    expect(screen.getByText("Scan this code with your phone’s camera to open Google Play on your mobile device.")).toBeInTheDocument();
    expect(screen.getByText("https://play.example/app")).toBeInTheDocument();
    expect(screen.getByTestId("mobile-qr-code")).toHaveAttribute("height", "208");
  });

  it("falls back to generic words without a label, and shows nothing without an address", () => {
    modalStore.getState().onOpen("MobileQr", { url: "https://x.example" });
    const { unmount } = render(<MobileQrDialog />);
    expect(screen.getByRole("heading", { name: "Continue on your phone" })).toBeInTheDocument();
    expect(screen.getByText(/to open the link on your mobile device\.$/)).toBeInTheDocument();
    unmount();
    modalStore.getState().onOpen("MobileQr", { label: "App Store" });
    render(<MobileQrDialog />);
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

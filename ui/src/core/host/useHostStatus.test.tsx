import { act, render, renderHook, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { runningGamesStore } from "../../launcher/play/runningGamesStore";
import { NodeStatusPanel } from "../layout/NodeStatusPanel";
import { mergeNodeStatus, type PyrelNodeStatus } from "./localStatus";
import { installFakeHost } from "./testing/fakeHost";
import { useMediaServerStatus } from "./useMediaServerStatus";
import { useNodeStatus } from "./useNodeStatus";

const NOT_READY: PyrelNodeStatus = {
  supported: false,
  loaded: false,
  started: false,
  state: -2,
  status: "NOT READY",
  nodeId: "",
  hostId: "",
  hostIdActive: false,
  rpcPort: 0,
  lastError: null,
};

describe("local node and media status", () => {
  it("merges an early node event over the defaults", () => {
    expect(mergeNodeStatus(null, { status: "STABLE", rpcPort: 9000 })).toEqual({
      supported: true,
      loaded: true,
      started: true,
      rpcPort: 9000,
      lastError: null,
      status: "STABLE",
    });
    expect(mergeNodeStatus(NOT_READY, { status: "INSYNC" })).toEqual({ ...NOT_READY, status: "INSYNC" });
  });

  it("asks once, then follows events: node events merge, media events replace", async () => {
    const media = { supported: false, loaded: false, started: false, nodeId: "", bootAddr: null, rpcPort: 0, rootDir: null, lastError: null };
    const host = installFakeHost({ pyrel_node_status: () => NOT_READY, media_server_status: () => media });
    const node = renderHook(() => useNodeStatus());
    const server = renderHook(() => useMediaServerStatus());
    await waitFor(() => expect(node.result.current).toEqual(NOT_READY));
    await waitFor(() => expect(host.listenerCount("media-server-status")).toBe(1));

    act(() => host.emit("pyrel-node-status", { status: "STABLE" }));
    expect(node.result.current).toEqual({ ...NOT_READY, status: "STABLE" });
    act(() => host.emit("media-server-status", { started: true }));
    expect(server.result.current).toEqual({ started: true });

    node.unmount();
    server.unmount();
    expect(host.listenerCount("pyrel-node-status")).toBe(0);
    expect(host.callsTo("pyrel_node_status")).toHaveLength(1);
  });

  it("is null in a browser", () => {
    expect(renderHook(() => useNodeStatus()).result.current).toBeNull();
  });

  it("shows no panel for a node that is not supported, and both pills for one that is", async () => {
    installFakeHost({ pyrel_node_status: () => NOT_READY, media_server_status: () => null });
    const { unmount } = render(<NodeStatusPanel />);
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(screen.queryByLabelText("Local services")).toBeNull();
    unmount();

    installFakeHost({
      pyrel_node_status: () => ({ ...NOT_READY, supported: true, status: "STABLE" }),
      media_server_status: () => null,
    });
    render(<NodeStatusPanel />);
    expect(await screen.findByLabelText("Local services")).toHaveTextContent("ChainSTABLE");
    expect(screen.getByLabelText("Local services")).toHaveTextContent("MediaWAITING");
  });

  it("pulses a healthy pill's dot only while the page's decoration may move: not while a game runs", async () => {
    vi.spyOn(document, "hasFocus").mockReturnValue(true);
    installFakeHost({
      pyrel_node_status: () => ({ ...NOT_READY, supported: true, status: "STABLE" }),
      media_server_status: () => null,
    });
    render(<NodeStatusPanel />);
    const chainDot = () => screen.getByText("Chain").previousElementSibling!;
    await screen.findByLabelText("Local services");
    expect(chainDot()).toHaveClass("animate-pulse");
    act(() => runningGamesStore.getState().setPhase("g1", "running"));
    expect(chainDot()).not.toHaveClass("animate-pulse");
    act(() => runningGamesStore.getState().clear("g1"));
    expect(chainDot()).toHaveClass("animate-pulse");
  });
});

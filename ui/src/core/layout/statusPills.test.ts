// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { MediaServerStatus, PyrelNodeStatus } from "../host/localStatus";
import { chainPill, mediaPill } from "./statusPills";

const node = (changes: Partial<PyrelNodeStatus>): PyrelNodeStatus => ({
  supported: true,
  loaded: true,
  started: true,
  state: 3,
  status: "STABLE",
  nodeId: "",
  hostId: "",
  hostIdActive: false,
  rpcPort: 8545,
  lastError: null,
  ...changes,
});

describe("status pills", () => {
  it.each([
    { status: "INSYNC", tone: "warning", pulsing: false },
    { status: "STABLE", tone: "success", pulsing: true },
    { status: "NOT READY", tone: "error", pulsing: false },
  ])("colours the chain pill for $status", ({ status, tone, pulsing }) => {
    expect(chainPill(node({ status }))).toMatchObject({ label: "Chain", value: status, tone, pulsing });
  });

  it("lists the chain rows, with dashes, the ACTIVE tag and the error", () => {
    expect(chainPill(node({ hostId: "h1", hostIdActive: true, lastError: "boom" })).rows).toEqual([
      { label: "State", value: "3" },
      { label: "RPC Port", value: ":8545" },
      { label: "Node ID", value: "—" },
      { label: "Host ID", value: "h1", tag: "ACTIVE" },
      { label: "Error", value: "boom" },
    ]);
  });

  const media = (changes: Partial<MediaServerStatus>): MediaServerStatus => ({
    supported: true,
    loaded: true,
    started: false,
    nodeId: "",
    bootAddr: null,
    rpcPort: 0,
    rootDir: null,
    lastError: null,
    ...changes,
  });

  it.each([
    { status: media({ lastError: "disk full", started: true }), value: "ERROR", tone: "error" },
    { status: media({ started: true }), value: "ON", tone: "success" },
    { status: media({}), value: "WAITING", tone: "muted" },
    { status: null, value: "WAITING", tone: "muted" },
  ])("shows the media server as $value", ({ status, value, tone }) => {
    expect(mediaPill(status)).toMatchObject({ label: "Media", value, tone });
  });

  it("lists the media rows with dashes for what is unknown", () => {
    expect(mediaPill(media({ rpcPort: 4001, rootDir: "/srv" })).rows).toEqual([
      { label: "Boot Addr", value: "—" },
      { label: "RPC Port", value: ":4001" },
      { label: "Root Dir", value: "/srv" },
    ]);
  });
});

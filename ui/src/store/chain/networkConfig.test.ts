// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import { networkConfigFor, parseContractAddresses } from "./networkConfig";

describe("network records", () => {
  it.each([
    ["local", "80002", "0x13882"],
    ["DEV", "80002", "0x13882"],
    ["STG", "80002", "0x13882"],
    ["PROD", "137", "0x89"],
    ["QA", "80002", "0x13882"], // an unknown stage falls back to DEV
  ])("%s is chain %s (%s)", (stage, id, hex) => {
    const record = networkConfigFor(stage);
    expect(record.polygonChainId).toBe(id);
    expect(record.polygonChainIdHex).toBe(hex);
  });

  it("reads contract addresses from the setting and lists POL under its system address", () => {
    const addresses = parseContractAddresses('{"talvoTokenAddress":"0x5FbDB2315678afecb367f032d93F642f64180aa3","other":1}');
    expect(addresses.talvoTokenAddress).toBe("0x5FbDB2315678afecb367f032d93F642f64180aa3");
    expect(addresses.polygonContractAddress).toBe("0x0000000000000000000000000000000000001010");
    expect(addresses.nftAuctionAddress).toBe("");
  });

  it("keeps contracts unconfigured when the setting is not JSON", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(parseContractAddresses("{oops").talvoTokenAddress).toBe("");
  });
});

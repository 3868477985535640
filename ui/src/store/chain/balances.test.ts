import { act, renderHook, waitFor } from "@testing-library/react";
import { BigNumber, utils } from "ethers";
import { describe, expect, it, vi } from "vitest";
import { createBalanceReader, ZERO_BALANCES, type WalletBalances } from "./balances";
import { erc20Interface } from "./contracts";
import { fakeChainNode } from "./testing/fakeChainNode";
import { useWalletBalances } from "./useWalletBalances";

const token = "0x5FbDB2315678afecb367f032d93F642f64180aa3";
const holder = "0x70997970C51812dc3A010C7d01b50e0d17dc79C8";

function tokenAnswers(decimals: () => number) {
  return ({ data }: { data?: string }) => {
    const call = erc20Interface.parseTransaction({ data: data! });
    if (call.name === "decimals") return erc20Interface.encodeFunctionResult("decimals", [decimals()]);
    return erc20Interface.encodeFunctionResult("balanceOf", [utils.parseUnits("1234.5", 6)]);
  };
}

describe("balance reader", () => {
  it("reads POL, TALVO and TALVO's decimals, asking the decimals once", async () => {
    const decimals = vi.fn(() => 6);
    const { node } = fakeChainNode({ balance: utils.parseEther("2.25"), call: tokenAnswers(decimals) });
    const reader = createBalanceReader(node, token);

    const first = await reader.readBalances(holder);
    await reader.readBalances(holder);

    expect(first.pol).toBe(2.25);
    expect(first.talvo).toBe(1234.5);
    expect(first.exact.TALVO).toEqual({ units: BigNumber.from(1_234_500_000), decimals: 6 });
    expect(decimals).toHaveBeenCalledTimes(1);
  });

  it("forgets a failed decimals read so that the next read asks again", async () => {
    let failing = true;
    const decimals = vi.fn(() => {
      if (failing) throw new Error("node busy");
      return 18;
    });
    const { node } = fakeChainNode({ call: tokenAnswers(decimals) });
    const reader = createBalanceReader(node, token);

    await expect(reader.readBalances(holder)).rejects.toThrow("node busy");
    failing = false;
    await expect(reader.tokenDecimals()).resolves.toBe(18);
    expect(decimals).toHaveBeenCalledTimes(2);
  });
});

function deferredReads() {
  const pending: { address: string; resolve: (balances: WalletBalances) => void; reject: (error: Error) => void }[] = [];
  const reader = {
    readBalances: (address: string) =>
      new Promise<WalletBalances>((resolve, reject) => pending.push({ address, resolve, reject })),
    tokenDecimals: async () => 18,
  };
  return { reader, pending };
}

const balancesOf = (pol: number): WalletBalances => ({ ...ZERO_BALANCES, pol });

describe("useWalletBalances", () => {
  it("applies only the newest read when answers arrive out of order", async () => {
    const { reader, pending } = deferredReads();
    const { result, rerender } = renderHook(({ address }) => useWalletBalances(address, reader), {
      initialProps: { address: "0xAAA" },
    });
    rerender({ address: "0xBBB" });
    await waitFor(() => expect(pending).toHaveLength(2));

    await act(async () => pending[1].resolve(balancesOf(2)));
    await act(async () => pending[0].resolve(balancesOf(1)));

    expect(result.current.balances?.pol).toBe(2);
  });

  it("gives zero balances and the error when a read fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { reader, pending } = deferredReads();
    const { result } = renderHook(() => useWalletBalances("0xAAA", reader));
    await waitFor(() => expect(pending).toHaveLength(1));

    await act(async () => pending[0].reject(new Error("could not detect network")));

    expect(result.current.balances).toBe(ZERO_BALANCES);
    expect(result.current.error).toBe("could not detect network");
  });

  it("has no balances without an address", () => {
    const { reader, pending } = deferredReads();
    const { result } = renderHook(() => useWalletBalances(null, reader));
    expect(result.current.balances).toBeNull();
    expect(pending).toHaveLength(0);
  });
});

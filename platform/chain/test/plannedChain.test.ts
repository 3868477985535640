import assert from "node:assert/strict";
import { test } from "node:test";
import { plannedChain } from "../plannedChain.ts";
import { startTestChain } from "./support.ts";

test("the addresses announced before the first start are where a fresh chain puts its contracts", async () => {
  const t = await startTestChain();
  try {
    const planned = plannedChain(t.chain.rpcUrl);
    assert.deepEqual(planned.addresses, t.chain.addresses);
    assert.equal(planned.chainId, t.chain.chainId);
  } finally {
    await t.stop();
  }
});

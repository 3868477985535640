// Buying a game with TALVO against a real local chain: the backend verifies the mined transfer to
// the payment's own address before the game is owned, and refuses every transaction that does not
// pay exactly that payment.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { makeFunctionReference } from "convex/server";
import { ethers } from "ethers";
import { backendChainEnv } from "../../chain/payments.ts";
import { startTestChain, talvo, type TestChain } from "../../chain/test/support.ts";
import { rejection, startTestPlatform, type TestPlatform } from "./backend.harness.ts";
import { seedFixture } from "./catalogue.fixture.ts";

const query = (name: string) => makeFunctionReference<"query">(name);
const mutation = (name: string) => makeFunctionReference<"mutation">(name);
const action = (name: string) => makeFunctionReference<"action">(name);
type Client = Awaited<ReturnType<TestPlatform["signIn"]>>;

const PRICE = talvo("500"); // the fixture's "paid-epic" costs 500 TALVO

describe("TALVO payments", () => {
  let chain: TestChain;
  let platform: TestPlatform;
  let games: Record<string, string>;
  let tokenAddress: string;
  let payer: string;
  let stranger: string;
  let users = 0;

  before(async () => {
    chain = await startTestChain();
    platform = await startTestPlatform({ env: backendChainEnv(chain.chain.rpcUrl) });
    games = await seedFixture(platform.backend);
    tokenAddress = chain.chain.addresses.talvoTokenAddress;
    [payer, stranger] = chain.spare;
    await chain.chain.fundAddress(payer, { pol: "10", talvo: "5000" });
    await chain.chain.fundAddress(stranger, { pol: "10", talvo: "5000" });
  });
  after(async () => {
    await platform?.close();
    await chain?.stop();
  });

  const newPlayer = () => platform.signIn(`payer-${++users}`);
  const intentArgs = (overrides: object = {}) => ({
    gameId: games["paid-epic"],
    walletAddress: payer,
    tokenAddress,
    chainId: 80002,
    tokenAmountWei: PRICE.toString(),
    usdEstimate: 25,
    ...overrides,
  });
  const createIntent = async (client: Client, overrides: object = {}) =>
    (await client.mutation(mutation("payments:createTalvoPaymentIntent"), intentArgs(overrides))) as {
      paymentId: string;
      toAddress: string;
    };
  const confirm = (client: Client, paymentId: string, txHash: string) =>
    client.action(action("payments:confirmTalvoPayment"), { paymentId, txHash });
  const owned = async (client: Client) => (await client.query(query("purchases:listMyOwnedIds"), {})) as string[];

  /** Sends a transaction from an unlocked account and waits until it is mined, failed or not. */
  async function mined(from: string, request: ethers.providers.TransactionRequest): Promise<string> {
    const hash = await chain.provider.getSigner(from).sendUncheckedTransaction(request);
    for (let tries = 0; tries < 500; tries++) {
      if (await chain.provider.send("eth_getTransactionReceipt", [hash])) return hash;
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    throw new Error(`transaction ${hash} was not mined`);
  }
  const token = () => chain.contract("TalvoToken", "talvoTokenAddress");
  const transfer = async (from: string, to: string, amount: ethers.BigNumber, gasLimit?: number) =>
    await mined(from, {
      to: tokenAddress,
      data: token().interface.encodeFunctionData("transfer", [to, amount]),
      ...(gasLimit ? { gasLimit } : {}),
    });

  test("a transfer of the price to the payment's address makes the game owned, once", async () => {
    const player = await newPlayer();
    const first = await createIntent(player);
    const second = await createIntent(player);
    assert.ok(ethers.utils.isAddress(first.toAddress));
    assert.notEqual(first.toAddress, second.toAddress, "each payment has an address of its own");

    const hash = await transfer(payer, first.toAddress, PRICE);
    assert.equal((await token().balanceOf(first.toAddress)).toString(), PRICE.toString());
    await confirm(player, first.paymentId, hash);
    assert.deepEqual(await owned(player), [games["paid-epic"]]);
    // A retried verification of the same transfer answers as before and buys nothing more.
    await confirm(player, first.paymentId, hash);
    const purchases = await player.query(query("purchases:listMyPurchases"), { paginationOpts: { numItems: 20, cursor: null } });
    assert.equal(purchases.page.length, 1);
    assert.equal(purchases.page[0].slug, "paid-epic");
    assert.equal(purchases.page[0].pricePaid, 2500, "500 TALVO at $0.05");
    const topSelling = await player.query(query("topGames:topSelling"), { paginationOpts: { numItems: 10, cursor: null } });
    assert.deepEqual(topSelling.page.map((game: { slug: string; count: number }) => [game.slug, game.count]), [["paid-epic", 1]]);

    // The same transaction cannot pay the other payment, nor anybody else's.
    assert.equal(await rejection(confirm(player, second.paymentId, hash)), "This transaction has already paid for a purchase.");
    const other = await newPlayer();
    const theirs = await createIntent(other);
    assert.equal(await rejection(confirm(other, theirs.paymentId, hash)), "This transaction has already paid for a purchase.");
    assert.deepEqual(await owned(other), []);
  });

  test("confirm refuses transactions that do not pay the payment", async () => {
    const cases: [name: string, pay: (toAddress: string) => Promise<string>, message: string][] = [
      ["no token transfer (POL only)", (to) => mined(payer, { to, value: ethers.utils.parseEther("1") }), "This transaction does not send TALVO to the payment address."],
      ["the price sent elsewhere", () => transfer(payer, chain.account("treasury"), PRICE), "This transaction does not send TALVO to the payment address."],
      ["a failed transaction", (to) => transfer(payer, to, talvo("1000000"), 120_000), "The transaction failed on the network, so nothing was paid."],
      ["another wallet paying", (to) => transfer(stranger, to, PRICE), "This transaction was not sent from the wallet of this payment."],
      ["one token short", (to) => transfer(payer, to, PRICE.sub(talvo("1"))), "This transaction pays less than the game's TALVO price."],
      ["a hash nobody mined", async () => ethers.utils.hexlify(ethers.utils.randomBytes(32)), "The transaction is not confirmed on the network yet. Please try again in a moment."],
      ["not a hash", async () => "0x1234; DROP TABLE", "The transaction hash is not valid."],
    ];
    for (const [name, pay, message] of cases) {
      const player = await newPlayer();
      const { paymentId, toAddress } = await createIntent(player);
      assert.equal(await rejection(confirm(player, paymentId, await pay(toAddress))), message, name);
      assert.deepEqual(await owned(player), [], name);
    }
  });

  test("only the payment's owner can confirm it", async () => {
    const owner = await newPlayer();
    const intruder = await newPlayer();
    const { paymentId, toAddress } = await createIntent(owner);
    const hash = await transfer(payer, toAddress, PRICE);
    assert.equal(await rejection(confirm(intruder, paymentId, hash)), "This payment belongs to another account.");
    assert.deepEqual(await owned(intruder), []);
    await confirm(owner, paymentId, hash);
    assert.deepEqual(await owned(owner), [games["paid-epic"]]);
    assert.match(await rejection(createIntent(owner)), /already in your library/);
  });

  test("an intent names the game's exact price on the platform's token and network", async () => {
    const player = await newPlayer();
    const cases: [overrides: object, message: RegExp][] = [
      [{ tokenAmountWei: PRICE.sub(1).toString() }, /does not match the game's TALVO price/],
      [{ tokenAmountWei: ethers.utils.parseUnits("500", 6).toString() }, /does not match the game's TALVO price/],
      [{ tokenAmountWei: "5e20" }, /does not match the game's TALVO price/],
      [{ tokenAddress: chain.chain.addresses.grovehallNftAddress }, /TALVO token only/],
      [{ chainId: 137 }, /platform's network/],
      [{ walletAddress: "0x123" }, /wallet address is not valid/],
      [{ gameId: games["free-linux"] }, /cannot be purchased with TALVO/],
    ];
    for (const [overrides, message] of cases) {
      assert.match(await rejection(createIntent(player, overrides)), message, JSON.stringify(overrides));
    }
    assert.match(
      await rejection(platform.anonymous().mutation(mutation("payments:createTalvoPaymentIntent"), intentArgs())),
      /Sign in/,
    );
    // Checksum or lower case: the same token.
    assert.ok((await createIntent(player, { tokenAddress: tokenAddress.toLowerCase() })).paymentId);
  });

  test("nobody can claim a transfer someone else sent for their own payment", async () => {
    const victim = await newPlayer();
    const attacker = await newPlayer();
    const theirs = await createIntent(victim);
    // The attacker names the victim's wallet and races to confirm the victim's transfer first.
    const mine = await createIntent(attacker, { walletAddress: payer });
    const hash = await transfer(payer, theirs.toAddress, PRICE);
    assert.equal(await rejection(confirm(attacker, mine.paymentId, hash)), "This transaction does not send TALVO to the payment address.");
    await confirm(victim, theirs.paymentId, hash);
    assert.deepEqual([await owned(attacker), await owned(victim)], [[], [games["paid-epic"]]]);
  });

  test("a payment marked failed is still honoured when its transfer arrives", async () => {
    const player = await newPlayer();
    const { paymentId, toAddress } = await createIntent(player);
    await player.mutation(mutation("payments:failTalvoPayment"), { paymentId, reason: "Talvo Wallet was closed before approving." });
    await confirm(player, paymentId, await transfer(payer, toAddress, PRICE));
    assert.deepEqual(await owned(player), [games["paid-epic"]]);
    assert.match(
      await rejection(player.mutation(mutation("payments:failTalvoPayment"), { paymentId, reason: "late" })),
      /still open/,
    );
  });

  test("only the owner can mark an open payment failed", async () => {
    const owner = await newPlayer();
    const other = await newPlayer();
    const { paymentId } = await createIntent(owner);
    const fail = (client: Client) =>
      client.mutation(mutation("payments:failTalvoPayment"), { paymentId, reason: "Transaction rejected in Talvo Wallet." });
    assert.equal(await rejection(fail(other)), "This payment belongs to another account.");
    await fail(owner);
    assert.match(await rejection(fail(owner)), /still open/);
  });
});

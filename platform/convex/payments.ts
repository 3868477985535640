// Buying a game with TALVO: the page asks for a payment intent, sends the token transfer from the
// player's wallet to the intent's receiving address, and asks the backend to verify the mined
// transaction, which then records the purchase.
import { ConvexError, v } from "convex/values";
import { internal } from "./_generated/api";
import type { Doc, Id } from "./_generated/dataModel";
import { internalMutation, internalQuery, type QueryCtx } from "./_generated/server";
import { userAction, userMutation, type Profile } from "./functions";
import { isAvailableToAcquire } from "./model/games";
import { purchaseOf } from "./model/ownership";
import { recordPurchase, talvoPricePaid } from "./model/purchaseRecords";
import {
  fetchReceipt,
  isAddress,
  parseUnitsText,
  receivingAddress,
  sameAddress,
  talvoNetwork,
  tokenUnits,
  transferProblem,
} from "./model/talvoPayments";

const NOT_FOUND_MESSAGE = "This payment could not be found.";
const NOT_YOURS_MESSAGE = "This payment belongs to another account.";
const HASH_USED_MESSAGE = "This transaction has already paid for a purchase.";
const MAX_REASON_LENGTH = 500;

type Payment = Doc<"talvoPayments">;

function requireOwnPayment(payment: Payment | null, profile: Profile): Payment {
  if (payment === null) throw new ConvexError(NOT_FOUND_MESSAGE);
  if (payment.userId !== profile._id) throw new ConvexError(NOT_YOURS_MESSAGE);
  return payment;
}

async function paymentWithHash(ctx: QueryCtx, txHash: string): Promise<Payment | null> {
  return await ctx.db
    .query("talvoPayments")
    .withIndex("by_txHash", (q) => q.eq("txHash", txHash))
    .first();
}

/**
 * Starts paying for a game with TALVO. The amount must be the game's TALVO price in the token's
 * smallest unit, on the platform's token and network. Answers the payment's id and the address
 * (this payment's own) that must receive the transfer.
 */
export const createTalvoPaymentIntent = userMutation({
  args: {
    gameId: v.id("games"),
    walletAddress: v.string(),
    tokenAddress: v.string(),
    chainId: v.number(),
    tokenAmountWei: v.string(),
    usdEstimate: v.optional(v.number()),
  },
  handler: async (ctx, args) => {
    const network = talvoNetwork();
    const game = await ctx.db.get("games", args.gameId);
    if (game === null || game.status !== "approved") throw new ConvexError("This game is not available.");
    if (!game.talvoPrice) throw new ConvexError("This game cannot be purchased with TALVO tokens.");
    if (!isAvailableToAcquire(game)) throw new ConvexError("This game is not released yet.");
    if ((await purchaseOf(ctx, ctx.profile._id, game._id)) !== null) {
      throw new ConvexError("This game is already in your library.");
    }
    if (!isAddress(args.walletAddress)) throw new ConvexError("The wallet address is not valid.");
    if (args.chainId !== network.chainId) throw new ConvexError("Switch your wallet to the platform's network to pay.");
    if (!sameAddress(args.tokenAddress, network.tokenAddress)) {
      throw new ConvexError("Payments are accepted in the platform's TALVO token only.");
    }
    const price = tokenUnits(game.talvoPrice, network.tokenDecimals);
    const offered = parseUnitsText(args.tokenAmountWei);
    if (price === null || offered === null || offered !== price) {
      throw new ConvexError("The amount does not match the game's TALVO price. Reload the page and try again.");
    }
    if (args.usdEstimate !== undefined && !(Number.isFinite(args.usdEstimate) && args.usdEstimate >= 0)) {
      throw new ConvexError("The USD estimate must be a number of dollars.");
    }

    const sequence = await ctx.db.query("talvoPaymentSequence").first();
    const addressIndex = sequence?.next ?? 0;
    if (sequence === null) await ctx.db.insert("talvoPaymentSequence", { next: 1 });
    else await ctx.db.patch("talvoPaymentSequence", sequence._id, { next: addressIndex + 1 });
    const toAddress = receivingAddress(network.receivingXpub, addressIndex);

    const paymentId = await ctx.db.insert("talvoPayments", {
      userId: ctx.profile._id,
      gameId: game._id,
      walletAddress: args.walletAddress,
      tokenAddress: network.tokenAddress,
      chainId: network.chainId,
      amountWei: price.toString(),
      ...(args.usdEstimate !== undefined ? { usdEstimate: args.usdEstimate } : {}),
      toAddress,
      addressIndex,
      status: "pending",
      createdAt: Date.now(),
    });
    return { paymentId, toAddress };
  },
});

/** The payer gave up before a transfer was sent (the wallet refused, was closed or locked). */
export const failTalvoPayment = userMutation({
  args: { paymentId: v.id("talvoPayments"), reason: v.string() },
  handler: async (ctx, { paymentId, reason }) => {
    const payment = requireOwnPayment(await ctx.db.get("talvoPayments", paymentId), ctx.profile);
    if (payment.status !== "pending") throw new ConvexError("Only a payment that is still open can be marked failed.");
    await ctx.db.patch("talvoPayments", paymentId, {
      status: "failed",
      failureReason: reason.trim().slice(0, MAX_REASON_LENGTH) || "Payment failed",
      settledAt: Date.now(),
    });
  },
});

export const paymentForConfirm = internalQuery({
  args: { paymentId: v.id("talvoPayments"), txHash: v.string() },
  handler: async (ctx, { paymentId, txHash }) => ({
    payment: await ctx.db.get("talvoPayments", paymentId),
    hashUsedBy: (await paymentWithHash(ctx, txHash))?._id ?? null,
  }),
});

/** Records a verified payment and its purchase, unless the hash or the payment was used meanwhile. */
export const completePayment = internalMutation({
  args: { paymentId: v.id("talvoPayments"), userId: v.id("users"), txHash: v.string() },
  handler: async (ctx, { paymentId, userId, txHash }) => {
    const payment = await ctx.db.get("talvoPayments", paymentId);
    if (payment === null) throw new ConvexError(NOT_FOUND_MESSAGE);
    if (payment.userId !== userId) throw new ConvexError(NOT_YOURS_MESSAGE);
    const usedBy = await paymentWithHash(ctx, txHash);
    if (payment.status === "paid") {
      if (payment.txHash === txHash) return; // a retry of a verification that already went through
      throw new ConvexError("This payment is already complete.");
    }
    if (usedBy !== null) throw new ConvexError(HASH_USED_MESSAGE);
    await ctx.db.patch("talvoPayments", paymentId, { status: "paid", txHash, settledAt: Date.now() });

    const game = await ctx.db.get("games", payment.gameId);
    if (game === null) throw new ConvexError("This game is no longer available.");
    // Paid twice for a game already owned (two payments open at once): the payment stands, the
    // library keeps one copy.
    if ((await purchaseOf(ctx, userId, game._id)) !== null) return;
    const tokenPrice = await ctx.db
      .query("tokenPrices")
      .withIndex("by_symbol", (q) => q.eq("symbol", "TALVO"))
      .unique();
    // The history shows what the tokens were worth in cents at the platform's price when paid.
    const pricePaid = talvoPricePaid(game, tokenPrice?.usdPrice);
    await recordPurchase(ctx, { userId, game, method: "talvo", pricePaid, paymentId });
  },
});

/**
 * Verifies the transfer of a payment from its mined transaction and then adds the game to the
 * caller's library. The transaction must have succeeded and hold a `Transfer` of the platform's
 * token of at least the amount from the payment's wallet to its receiving address; a transaction
 * pays one payment only.
 */
export const confirmTalvoPayment = userAction({
  args: { paymentId: v.id("talvoPayments"), txHash: v.string() },
  handler: async (ctx, { paymentId, txHash: givenHash }): Promise<null> => {
    if (!/^0x[0-9a-fA-F]{64}$/.test(givenHash)) throw new ConvexError("The transaction hash is not valid.");
    const txHash = givenHash.toLowerCase();
    const network = talvoNetwork();
    const found: { payment: Payment | null; hashUsedBy: Id<"talvoPayments"> | null } = await ctx.runQuery(
      internal.payments.paymentForConfirm,
      { paymentId, txHash },
    );
    const payment = requireOwnPayment(found.payment, ctx.profile);
    if (payment.status === "paid") {
      if (payment.txHash === txHash) return null;
      throw new ConvexError("This payment is already complete.");
    }
    if (found.hashUsedBy !== null) throw new ConvexError(HASH_USED_MESSAGE);

    const receipt = await fetchReceipt(network.rpcUrl, txHash);
    if (receipt === null) {
      throw new ConvexError("The transaction is not confirmed on the network yet. Please try again in a moment.");
    }
    const problem = transferProblem(receipt, {
      tokenAddress: payment.tokenAddress,
      from: payment.walletAddress,
      to: payment.toAddress,
      amount: BigInt(payment.amountWei),
    });
    if (problem !== null) throw new ConvexError(problem);
    await ctx.runMutation(internal.payments.completePayment, { paymentId, userId: ctx.profile._id, txHash });
    return null;
  },
});

// Trading an NFT in two real windows against the local platform, its chain and its marketplace
// service: the seller lists an NFT from the embedded wallet, a second wallet in another window bids,
// the chain's clock moves past the auction's end, the winner claims the NFT, and both trade histories
// show the sale.
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { clickText, hasText, script, signInThroughDialog } from "./launcher-page.mjs";
import { startPlatform } from "./platform.mjs";
import { repositoryRoot } from "./program.mjs";
import { chainOf, fund, rpc, talvoBalance, units } from "./walletChain.mjs";
import { startKeyringWindow, stopWindowAndPlatform } from "./walletWindow.mjs";

// The address the window shows the UI at; a development run may point the window at its own server.
const APP = process.env.TALVO_E2E_APP_URL ?? "talvo-app://localhost";
const PASSWORD = "market pass 2026";
const TOKEN_ID = 4; // minted to demo-2 on a fresh chain
const STARTING_PRICE = 100;
const BID = 150;
const AUCTION_FEE_BPS = 1000n; // the community collection's terms: 10 % to the treasury
const shots = path.join(repositoryRoot, "e2e/out");

let platform;
let chain;
let seller;
let bidder;
let auctionIdx;

/** A window of its own (own home, keyring and wallet) signed in as `account` with a fresh funded wallet. */
async function traderWindow(account, funds) {
  // The two windows overlap in a display with no window manager. Drawn without compositing, the covered
  // window gets no frames, and a screenshot of it waits for one for ever; with compositing it has them.
  const window = await startKeyringWindow({ env: { TALVO_COMPOSITING: "on" } });
  const { session } = window;
  await session.navigate(`${APP}/connect-wallet`);
  await signInThroughDialog(session, account);
  const address = await session.evaluate(
    `return await window.__TALVO_HOST__.invoke("wallet_import_private_key", ${JSON.stringify({ keyHex: `0x${randomBytes(32).toString("hex")}`, password: PASSWORD })});`,
  );
  await fund(platform, address, funds);
  await session.waitUntil(clickText("Connect Wallet", { within: "main" }), 20000, "Connect Wallet");
  await session.waitUntil(script(`return !document.querySelector('[role="dialog"]');`), 20000, "the wallet to connect from the keychain");
  await session.waitUntil(hasText(`${address.slice(0, 6)}…${address.slice(-4)}`), 15000, "the connected address");
  return { ...window, address };
}

async function screenshot(session, name) {
  mkdirSync(shots, { recursive: true });
  await new Promise((resolve) => setTimeout(resolve, 600));
  writeFileSync(path.join(shots, name), await session.screenshot());
}

/** Page code: reloads at most every three seconds (the service indexes a block a moment after it). */
const RELOAD_SOON = `
  const reloadSoon = () => {
    const last = Number(sessionStorage.getItem("reloadedAt") ?? 0);
    if (last < Date.now() - 3000) {
      sessionStorage.setItem("reloadedAt", String(Date.now()));
      location.reload();
    }
  };
`;

const inDialog = (text) => clickText(text, { within: '[role="dialog"]' });
const confirmIs = (text) =>
  script(`const button = document.querySelector('[data-testid="nft-modal-confirm"]'); return !!button && !button.disabled && button.innerText.trim() === ${JSON.stringify(text)};`);
const pressConfirm = script(`document.querySelector('[data-testid="nft-modal-confirm"]').click(); return true;`);
const dialogClosed = script(`return !document.querySelector('[role="dialog"]');`);

/** The marketplace service's answer, read with the build's own token. */
async function market(pathAndQuery) {
  const config = JSON.parse(readFileSync(path.join(platform.dataDir, "public-config.json"), "utf8"));
  const response = await fetch(`${config.marketplaceApiUrl}${pathAndQuery}`, { headers: { authorization: `Bearer ${config.marketplaceApiToken}` } });
  return (await response.json()).result;
}

async function ownerOf(tokenId) {
  const data = `0x6352211e${tokenId.toString(16).padStart(64, "0")}`;
  const answer = await rpc(chain, "eth_call", [{ to: chain.addresses.grovehallNftAddress, data }, "latest"]);
  return `0x${answer.slice(-40)}`.toLowerCase();
}

/** Sends from one of the chain's unlocked development accounts and waits for the receipt. */
async function sendFromDevAccount(from, to, data) {
  const hash = await rpc(chain, "eth_sendTransaction", [{ from, to, data }]);
  for (;;) {
    const receipt = await rpc(chain, "eth_getTransactionReceipt", [hash]);
    if (receipt) return assert.equal(receipt.status, "0x1", "the development account's transaction");
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

before(async () => {
  platform = await startPlatform();
  chain = chainOf(platform);
  const accounts = platform.demoAccounts();
  seller = await traderWindow(accounts.user, { pol: "2", talvo: "1" });
  bidder = await traderWindow(accounts.developer, { pol: "2", talvo: "1000" });
  // The seller's NFT: demo-2 hands token #4 over (transferFrom(demo-2, seller, 4)).
  const demo2 = chain.account("demo-2");
  const word = (hex) => hex.replace(/^0x/, "").toLowerCase().padStart(64, "0");
  await sendFromDevAccount(demo2, chain.addresses.grovehallNftAddress, `0x23b872dd${word(demo2)}${word(seller.address)}${word(TOKEN_ID.toString(16))}`);
});

after(async () => {
  await stopWindowAndPlatform({ session: bidder?.session, keyring: bidder?.keyring, home: bidder?.home });
  await stopWindowAndPlatform({ session: seller?.session, keyring: seller?.keyring, platform, home: seller?.home });
});

test("the seller lists an NFT of the embedded wallet", async () => {
  const { session } = seller;
  await session.navigate(`${APP}/account/wallet/nft`);
  // The service indexes the transfer a moment after its block.
  await session.waitUntil(
    script(`${RELOAD_SOON}
      const card = [...document.querySelectorAll('[data-testid="owned-nfts"] a')].find((link) => link.innerText.includes("#${TOKEN_ID}"));
      if (card) card.click();
      else if (document.body.innerText.includes("No NFTs found.")) reloadSoon();
      return !!card;
    `),
    30000,
    "the NFT in the seller's collection",
  );
  await session.waitUntil(clickText("Sell"), 20000, "Sell");
  await session.waitUntil(hasText("Recent Price"), 10000, "the listing dialog");
  await session.evaluate(script(`window.__t.type(document.querySelector("#nft-price"), "${STARTING_PRICE}");`));
  await session.waitUntil(confirmIs("Approve Transaction"), 20000, "Approve Transaction");
  await screenshot(session, "marketplace-sell.png");
  await session.evaluate(pressConfirm);
  await session.waitUntil(confirmIs("Confirm Transaction"), 60000, "the approval to be mined");
  await session.evaluate(pressConfirm);
  await session.waitUntil(hasText("Listing Submitted!"), 60000, "the listing");
  assert.ok(await session.evaluate(hasText("It may take a moment to appear on the marketplace while the blockchain confirms the transaction.")));
  assert.equal(await ownerOf(TOKEN_ID), chain.addresses.nftAuctionAddress.toLowerCase(), "the auction contract holds the NFT");

  const { auctions } = await market("/v2/auctions/progressing?page=1&limit=50");
  const listed = auctions.find((auction) => auction.tokenId === TOKEN_ID && !auction.complete);
  assert.ok(listed, "the service lists the auction");
  auctionIdx = listed.auctionIdx;
  assert.equal(listed.startingBid, units(STARTING_PRICE).toString());

  // "Close & Refresh" reloads: the NFT now reads as listed.
  assert.ok(await session.evaluate(inDialog("Close & Refresh")));
  await session.waitUntil(hasText("Item listed on marketplace."), 30000, "the listed state");
});

test("a second wallet bids from its own window", async () => {
  assert.ok(auctionIdx, "needs the listing");
  const { session } = bidder;
  await session.navigate(`${APP}/marketplace/market/${auctionIdx}`);
  await session.waitUntil(clickText("Place Bid"), 30000, "Place Bid");
  await session.waitUntil(script(`return document.querySelector("#nft-price")?.value === "${STARTING_PRICE}";`), 10000, "the starting bid in the field");
  assert.ok(await session.evaluate(hasText(`Bid must be higher than ${STARTING_PRICE} TALVO`)));
  await session.evaluate(script(`window.__t.type(document.querySelector("#nft-price"), "${BID}");`));
  await session.waitUntil(confirmIs("Approve Transaction"), 20000, "the fee estimate");
  await session.evaluate(pressConfirm);
  await session.waitUntil(confirmIs("Confirm Bid"), 60000, "the token approval to be mined");
  await session.evaluate(pressConfirm);
  await session.waitUntil(hasText("Bid Placed!"), 60000, "the bid");
  assert.equal(await talvoBalance(chain, bidder.address), units(1000 - BID), "the bid is held by the auction");

  assert.ok(await session.evaluate(inDialog("Close & Refresh")));
  // The reload may come before the service has indexed the bid's block.
  await session.waitUntil(
    script(`${RELOAD_SOON}
      const shown = document.querySelector('[data-testid="bid-history"]')?.innerText.includes("${BID} TALVO") ?? false;
      if (!shown) reloadSoon();
      return shown;
    `),
    30000,
    "the bid in the history",
  );
  await screenshot(session, "marketplace-bid.png");
});

test("after the auction's end the winner claims the NFT and both histories show the sale", async () => {
  assert.ok(auctionIdx, "needs the bid");
  // Three days and an hour later on the chain's clock.
  await rpc(chain, "evm_increaseTime", [3 * 24 * 3600 + 3600]);
  await rpc(chain, "evm_mine");

  const { session } = bidder;
  await session.navigate(`${APP}/marketplace/market/${auctionIdx}`);
  await session.waitUntil(hasText("You Won the Auction"), 30000, "the won auction");
  await session.waitUntil(clickText("Claim this NFT"), 10000, "Claim this NFT");
  await session.waitUntil(confirmIs("Confirm Claim"), 30000, "the claim request");
  const sellerBefore = await talvoBalance(chain, seller.address);
  await session.evaluate(pressConfirm);
  await session.waitUntil(hasText("NFT Claimed!"), 60000, "the claim");

  assert.equal(await ownerOf(TOKEN_ID), bidder.address.toLowerCase(), "the winner owns the NFT");
  const proceeds = (units(BID) * (10000n - AUCTION_FEE_BPS)) / 10000n;
  assert.equal((await talvoBalance(chain, seller.address)) - sellerBefore, proceeds, "the seller is paid the bid less the fee");

  // The winner's history lists the purchase, the seller's the sale.
  const historyRow = (who) =>
    who.session.waitUntil(
      script(`${RELOAD_SOON}
        const row = [...document.querySelectorAll('[data-testid="trade-row"]')].find((entry) => entry.innerText.includes("#${TOKEN_ID}"));
        if (!row && document.body.innerText.includes("No transactions yet")) reloadSoon();
        return row ? row.innerText.replace(/\\s+/g, " ") : null;
      `),
      30000,
      "the trade in the history",
    );
  await bidder.session.navigate(`${APP}/account/wallet/history`);
  const bought = await historyRow(bidder);
  assert.match(bought, /Buy/);
  assert.match(bought, new RegExp(`${BID} TALVO`));
  assert.match(bought, /To You/);
  await screenshot(bidder.session, "marketplace-history-buyer.png");

  await seller.session.navigate(`${APP}/account/wallet/history`);
  const sold = await historyRow(seller);
  assert.match(sold, /Sell/);
  assert.match(sold, /From You/);

  // The NFT is in the winner's collection with the owner's actions.
  await bidder.session.navigate(`${APP}/account/wallet/nft/${TOKEN_ID}?nftCA=${chain.addresses.grovehallNftAddress}`);
  await bidder.session.waitUntil(script(`return document.querySelector('[data-testid="owner-actions"]')?.innerText.includes("Transfer") ?? false;`), 30000, "the owner's actions");
});

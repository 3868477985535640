// The events the index reads, as the platform's contracts declare them, and their decoding into
// plain records (checksummed addresses, decimal strings).
import { ethers } from "ethers";
import type { IndexedContracts } from "./store.ts";
import type { RpcLog } from "./rpc.ts";

const nftEvents = new ethers.utils.Interface([
  "event Transfer(address indexed from, address indexed to, uint256 indexed tokenId)",
  "function tokenURI(uint256 tokenId) view returns (string)",
]);
const auctionEvents = new ethers.utils.Interface([
  "event AuctionRegistered(uint256 indexed auctionIdx, address indexed nftCA, uint256 indexed tokenId, address owner, uint256 startingBid, uint256 endTime)",
  "event BidPlaced(uint256 indexed auctionIdx, uint256 indexed bidIdx, address indexed bidder, uint256 price, uint256 endTime)",
  "event BidWithdrawn(uint256 indexed auctionIdx, uint256 indexed bidIdx, address indexed bidder, uint256 price)",
  "event AuctionCancelled(uint256 indexed auctionIdx)",
  "event AuctionSettled(uint256 indexed auctionIdx, address indexed winner, address indexed seller, uint256 price, uint256 fee)",
]);
const dropEvents = new ethers.utils.Interface([
  "event Listed(address indexed nftCA, uint256 indexed tokenId, uint256 price)",
  "event Delisted(address indexed nftCA, uint256 indexed tokenId)",
  "event Purchased(address indexed nftCA, uint256 indexed tokenId, address indexed buyer, uint256 price)",
]);
const registryEvents = new ethers.utils.Interface([
  "event PlayableSet(address indexed nftCA, bool playable)",
  "event Registered(address indexed nftCA, uint256 indexed tokenId, address indexed player)",
  "event Unregistered(address indexed nftCA, uint256 indexed tokenId, address indexed player)",
]);

export const tokenUriCall = (tokenId: string) => nftEvents.encodeFunctionData("tokenURI", [tokenId]);
export const decodeTokenUri = (data: string) => nftEvents.decodeFunctionResult("tokenURI", data)[0] as string;

/** The interface whose events `address` emits, if the index follows it. */
function interfaceOf(contracts: IndexedContracts, address: string): ethers.utils.Interface | undefined {
  if (contracts.nfts.includes(address)) return nftEvents;
  if (address === contracts.auction) return auctionEvents;
  if (address === contracts.drop) return dropEvents;
  if (address === contracts.registry) return registryEvents;
  return undefined;
}

function plain(value: unknown): string {
  if (ethers.BigNumber.isBigNumber(value)) return value.toString();
  if (typeof value === "string" && ethers.utils.isAddress(value)) return ethers.utils.getAddress(value);
  return String(value);
}

/** Name and arguments of `log`, or undefined for an event the index does not read. */
export function decodeLog(contracts: IndexedContracts, log: RpcLog): { contract: string; name: string; args: Record<string, string> } | undefined {
  const contract = ethers.utils.getAddress(log.address);
  const iface = interfaceOf(contracts, contract);
  if (!iface) return undefined;
  let parsed: ethers.utils.LogDescription;
  try {
    parsed = iface.parseLog(log);
  } catch {
    return undefined;
  }
  const args: Record<string, string> = {};
  for (const input of parsed.eventFragment.inputs) args[input.name] = plain(parsed.args[input.name]);
  return { contract, name: parsed.name, args };
}

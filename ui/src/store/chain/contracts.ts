// The contract functions the UI calls or encodes, and nothing more.
import { utils } from "ethers";

export const auctionInterface = new utils.Interface([
  "function Auctions(uint256) view returns (uint256 tokenId, uint256 startingBid, uint256 highestBid, uint256 bidIdx, uint256 endTime, address nftCA, address owner, bool complete)",
  "function Deals(address) view returns (uint256 fee, uint256 biddingMinutes, address feeRecipient)",
  "function bid(uint256 _auctionIdx, uint256 _price)",
  "function bidCancellation(uint256 _auctionIdx, uint256 _bidIdx)",
  "function cancellation(uint256 _auctionIdx)",
  "function paused() view returns (bool)",
  "function registration(address _nftCA, uint256 _tokenId, uint256 _price)",
  "function withdrawNft(uint256 _auctionIdx)",
  "function withdrawToken(uint256 _auctionIdx)",
]);

export const playRegistryInterface = new utils.Interface([
  "function register(address nftCA, uint256 tokenId)",
  "function unregister(address nftCA, uint256 tokenId)",
]);

export const erc20Interface = new utils.Interface([
  "function allowance(address owner, address spender) view returns (uint256)",
  "function approve(address spender, uint256 amount) returns (bool)",
  "function balanceOf(address account) view returns (uint256)",
  "function decimals() view returns (uint8)",
  "function decreaseAllowance(address spender, uint256 subtractedValue) returns (bool)",
  "function increaseAllowance(address spender, uint256 addedValue) returns (bool)",
  "function name() view returns (string)",
  "function symbol() view returns (string)",
  "function totalSupply() view returns (uint256)",
  "function transfer(address to, uint256 amount) returns (bool)",
  "function transferFrom(address from, address to, uint256 amount) returns (bool)",
]);

export const erc721Interface = new utils.Interface([
  "function setApprovalForAll(address operator, bool approved)",
  "function isApprovedForAll(address owner, address operator) view returns (bool)",
  "function safeTransferFrom(address from, address to, uint256 tokenId)",
  "function transferFrom(address from, address to, uint256 tokenId)",
]);

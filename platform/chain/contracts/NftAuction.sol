// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

import {IERC20} from "@openzeppelin/contracts/token/ERC20/IERC20.sol";
import {SafeERC20} from "@openzeppelin/contracts/token/ERC20/utils/SafeERC20.sol";
import {IERC721} from "@openzeppelin/contracts/token/ERC721/IERC721.sol";
import {Ownable} from "@openzeppelin/contracts/access/Ownable.sol";
import {Pausable} from "@openzeppelin/contracts/utils/Pausable.sol";
import {ReentrancyGuard} from "@openzeppelin/contracts/utils/ReentrancyGuard.sol";

/// English auctions of ERC-721 tokens for TALVO.
///
/// A seller lists a token of a collection that has terms (`Deals`); the contract holds the token
/// until the auction ends. Every bid must beat the current price and is held in escrow; a bid that
/// has been outbid can be withdrawn by its bidder at any time, the highest bid cannot. A bid in
/// the last three hours extends the auction by three hours. After `endTime` either the winner
/// (`withdrawNft`) or the seller (`withdrawToken`) settles: the token goes to the winner, the price
/// less the collection's fee to the seller and the fee to the fee recipient. A seller may cancel
/// only while nobody has bid. Pausing stops new listings and bids; withdrawals stay open.
contract NftAuction is Ownable, Pausable, ReentrancyGuard {
    using SafeERC20 for IERC20;

    /// Field order is the public interface of `Auctions`. `bidIdx` is the index of the highest
    /// bid (bids are numbered from 1 within an auction), 0 while nobody has bid.
    struct Auction {
        uint256 tokenId;
        uint256 startingBid;
        uint256 highestBid;
        uint256 bidIdx;
        uint256 endTime;
        address nftCA;
        address owner;
        bool complete;
    }

    /// Auction terms of a collection. `fee` is in basis points of the winning bid; a collection
    /// with `biddingMinutes` 0 cannot be listed.
    struct Deal {
        uint256 fee;
        uint256 biddingMinutes;
        address feeRecipient;
    }

    struct Bid {
        address bidder;
        uint256 price;
        bool withdrawn;
    }

    /// The fee terms in force when an auction was listed, so later changes of `Deals` do not
    /// alter running auctions.
    struct FeeTerms {
        uint256 fee;
        address feeRecipient;
    }

    uint256 public constant FEE_DENOMINATOR = 10_000;
    uint256 public constant MAX_FEE = 2_500;
    uint256 public constant EXTENSION_WINDOW = 3 hours;

    error NotRegisteredForAuction(address nftCA);
    error InvalidDeal();
    error ZeroPrice();
    error NotTokenOwner(address nftCA, uint256 tokenId);
    error UnknownAuction(uint256 auctionIdx);
    error UnknownBid(uint256 auctionIdx, uint256 bidIdx);
    error AuctionComplete(uint256 auctionIdx);
    error AuctionEnded(uint256 auctionIdx);
    error AuctionNotEnded(uint256 auctionIdx);
    error SellerCannotBid();
    error BidTooLow(uint256 minimumExclusive);
    error NotSeller();
    error NotWinner();
    error NotBidder();
    error HasBids(uint256 auctionIdx);
    error NoBids(uint256 auctionIdx);
    error HighestBidLocked(uint256 auctionIdx, uint256 bidIdx);
    error BidAlreadyWithdrawn(uint256 auctionIdx, uint256 bidIdx);

    event DealSet(address indexed nftCA, uint256 fee, uint256 biddingMinutes, address feeRecipient);
    event AuctionRegistered(
        uint256 indexed auctionIdx,
        address indexed nftCA,
        uint256 indexed tokenId,
        address owner,
        uint256 startingBid,
        uint256 endTime
    );
    event BidPlaced(
        uint256 indexed auctionIdx, uint256 indexed bidIdx, address indexed bidder, uint256 price, uint256 endTime
    );
    event BidWithdrawn(uint256 indexed auctionIdx, uint256 indexed bidIdx, address indexed bidder, uint256 price);
    event AuctionCancelled(uint256 indexed auctionIdx);
    event AuctionSettled(
        uint256 indexed auctionIdx, address indexed winner, address indexed seller, uint256 price, uint256 fee
    );

    IERC20 public immutable token;
    /// Number of auctions ever listed; auction indexes run from 1 to this.
    uint256 public auctionCount;
    mapping(uint256 => Auction) public Auctions;
    mapping(address => Deal) public Deals;
    mapping(uint256 => mapping(uint256 => Bid)) public Bids;
    mapping(uint256 => FeeTerms) public feeTermsOf;

    constructor(address initialOwner, IERC20 paymentToken) Ownable(initialOwner) {
        token = paymentToken;
    }

    // ---- administration

    function setDeal(address nftCA, uint256 fee, uint256 biddingMinutes, address feeRecipient) external onlyOwner {
        if (fee > MAX_FEE || (fee > 0 && feeRecipient == address(0))) revert InvalidDeal();
        Deals[nftCA] = Deal(fee, biddingMinutes, feeRecipient);
        emit DealSet(nftCA, fee, biddingMinutes, feeRecipient);
    }

    function pause() external onlyOwner {
        _pause();
    }

    function unpause() external onlyOwner {
        _unpause();
    }

    // ---- seller

    /// Lists a token the caller owns; this contract must be an approved operator of it.
    function registration(address _nftCA, uint256 _tokenId, uint256 _price)
        external
        whenNotPaused
        nonReentrant
        returns (uint256 auctionIdx)
    {
        Deal memory deal = Deals[_nftCA];
        if (deal.biddingMinutes == 0) revert NotRegisteredForAuction(_nftCA);
        if (_price == 0) revert ZeroPrice();
        if (IERC721(_nftCA).ownerOf(_tokenId) != msg.sender) revert NotTokenOwner(_nftCA, _tokenId);

        auctionIdx = ++auctionCount;
        uint256 endTime = block.timestamp + deal.biddingMinutes * 1 minutes;
        Auctions[auctionIdx] = Auction({
            tokenId: _tokenId,
            startingBid: _price,
            highestBid: 0,
            bidIdx: 0,
            endTime: endTime,
            nftCA: _nftCA,
            owner: msg.sender,
            complete: false
        });
        feeTermsOf[auctionIdx] = FeeTerms(deal.fee, deal.feeRecipient);
        emit AuctionRegistered(auctionIdx, _nftCA, _tokenId, msg.sender, _price, endTime);
        IERC721(_nftCA).transferFrom(msg.sender, address(this), _tokenId);
    }

    /// Returns the token to the seller; only while nobody has bid (before or after the end).
    function cancellation(uint256 _auctionIdx) external nonReentrant {
        Auction storage auction = _open(_auctionIdx);
        if (msg.sender != auction.owner) revert NotSeller();
        if (auction.bidIdx != 0) revert HasBids(_auctionIdx);
        auction.complete = true;
        emit AuctionCancelled(_auctionIdx);
        IERC721(auction.nftCA).transferFrom(address(this), auction.owner, auction.tokenId);
    }

    /// Settlement started by the seller after the end: the proceeds are paid and the token
    /// delivered to the winner in the same step.
    function withdrawToken(uint256 _auctionIdx) external nonReentrant {
        Auction storage auction = _endedWithBids(_auctionIdx);
        if (msg.sender != auction.owner) revert NotSeller();
        _settle(_auctionIdx, auction);
    }

    // ---- bidders

    /// Bids `_price` (more than both the starting bid and the highest bid); the caller must have
    /// approved this contract for at least `_price`.
    function bid(uint256 _auctionIdx, uint256 _price) external whenNotPaused nonReentrant {
        Auction storage auction = _open(_auctionIdx);
        if (block.timestamp >= auction.endTime) revert AuctionEnded(_auctionIdx);
        if (msg.sender == auction.owner) revert SellerCannotBid();
        uint256 floor = auction.highestBid > auction.startingBid ? auction.highestBid : auction.startingBid;
        if (_price <= floor) revert BidTooLow(floor);

        uint256 bidIdx = auction.bidIdx + 1;
        Bids[_auctionIdx][bidIdx] = Bid(msg.sender, _price, false);
        auction.bidIdx = bidIdx;
        auction.highestBid = _price;
        if (auction.endTime - block.timestamp < EXTENSION_WINDOW) {
            auction.endTime += EXTENSION_WINDOW;
        }
        emit BidPlaced(_auctionIdx, bidIdx, msg.sender, _price, auction.endTime);
        token.safeTransferFrom(msg.sender, address(this), _price);
    }

    /// Refunds an outbid bid to its bidder. The highest bid stays until settlement.
    function bidCancellation(uint256 _auctionIdx, uint256 _bidIdx) external nonReentrant {
        Bid storage placed = Bids[_auctionIdx][_bidIdx];
        if (placed.bidder == address(0)) revert UnknownBid(_auctionIdx, _bidIdx);
        if (placed.bidder != msg.sender) revert NotBidder();
        if (placed.withdrawn) revert BidAlreadyWithdrawn(_auctionIdx, _bidIdx);
        if (_bidIdx == Auctions[_auctionIdx].bidIdx) revert HighestBidLocked(_auctionIdx, _bidIdx);
        placed.withdrawn = true;
        emit BidWithdrawn(_auctionIdx, _bidIdx, msg.sender, placed.price);
        token.safeTransfer(msg.sender, placed.price);
    }

    /// Settlement started by the winner after the end.
    function withdrawNft(uint256 _auctionIdx) external nonReentrant {
        Auction storage auction = _endedWithBids(_auctionIdx);
        if (msg.sender != Bids[_auctionIdx][auction.bidIdx].bidder) revert NotWinner();
        _settle(_auctionIdx, auction);
    }

    // ---- internals

    function _open(uint256 auctionIdx) private view returns (Auction storage auction) {
        auction = Auctions[auctionIdx];
        if (auction.nftCA == address(0)) revert UnknownAuction(auctionIdx);
        if (auction.complete) revert AuctionComplete(auctionIdx);
    }

    function _endedWithBids(uint256 auctionIdx) private view returns (Auction storage auction) {
        auction = _open(auctionIdx);
        if (block.timestamp < auction.endTime) revert AuctionNotEnded(auctionIdx);
        if (auction.bidIdx == 0) revert NoBids(auctionIdx);
    }

    function _settle(uint256 auctionIdx, Auction storage auction) private {
        auction.complete = true;
        Bid storage winning = Bids[auctionIdx][auction.bidIdx];
        FeeTerms memory terms = feeTermsOf[auctionIdx];
        uint256 fee = (winning.price * terms.fee) / FEE_DENOMINATOR;
        emit AuctionSettled(auctionIdx, winning.bidder, auction.owner, winning.price, fee);

        if (fee > 0) token.safeTransfer(terms.feeRecipient, fee);
        token.safeTransfer(auction.owner, winning.price - fee);
        // A plain transfer: a winner contract without a receiver hook must not block the seller's payment.
        IERC721(auction.nftCA).transferFrom(address(this), winning.bidder, auction.tokenId);
    }
}

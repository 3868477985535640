// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

import {IERC20} from "@openzeppelin/contracts/token/ERC20/IERC20.sol";
import {SafeERC20} from "@openzeppelin/contracts/token/ERC20/utils/SafeERC20.sol";
import {IERC721} from "@openzeppelin/contracts/token/ERC721/IERC721.sol";
import {Ownable} from "@openzeppelin/contracts/access/Ownable.sol";
import {Pausable} from "@openzeppelin/contracts/utils/Pausable.sol";
import {ReentrancyGuard} from "@openzeppelin/contracts/utils/ReentrancyGuard.sol";

/// Primary sale of NFTs at fixed TALVO prices. The owner deposits tokens with a price; a buyer
/// pays the price to the treasury and receives the token at once. Unsold tokens can be withdrawn.
contract GrovehallDrop is Ownable, Pausable, ReentrancyGuard {
    using SafeERC20 for IERC20;

    error ZeroPrice();
    error ZeroAddress();
    error NotForSale(address nftCA, uint256 tokenId);

    event Listed(address indexed nftCA, uint256 indexed tokenId, uint256 price);
    event Delisted(address indexed nftCA, uint256 indexed tokenId);
    event Purchased(address indexed nftCA, uint256 indexed tokenId, address indexed buyer, uint256 price);
    event TreasurySet(address treasury);

    IERC20 public immutable token;
    address public treasury;
    /// Price in the token's smallest unit of every token held for sale; zero when not for sale.
    mapping(address => mapping(uint256 => uint256)) public prices;

    constructor(address initialOwner, IERC20 paymentToken, address initialTreasury) Ownable(initialOwner) {
        if (initialTreasury == address(0)) revert ZeroAddress();
        token = paymentToken;
        treasury = initialTreasury;
    }

    function setTreasury(address newTreasury) external onlyOwner {
        if (newTreasury == address(0)) revert ZeroAddress();
        treasury = newTreasury;
        emit TreasurySet(newTreasury);
    }

    function pause() external onlyOwner {
        _pause();
    }

    function unpause() external onlyOwner {
        _unpause();
    }

    /// Deposits the owner's tokens (this contract must be an approved operator) at one price.
    function list(address nftCA, uint256[] calldata tokenIds, uint256 price) external onlyOwner nonReentrant {
        if (price == 0) revert ZeroPrice();
        for (uint256 i = 0; i < tokenIds.length; ++i) {
            prices[nftCA][tokenIds[i]] = price;
            emit Listed(nftCA, tokenIds[i], price);
            IERC721(nftCA).transferFrom(msg.sender, address(this), tokenIds[i]);
        }
    }

    function delist(address nftCA, uint256[] calldata tokenIds) external onlyOwner nonReentrant {
        for (uint256 i = 0; i < tokenIds.length; ++i) {
            if (prices[nftCA][tokenIds[i]] == 0) revert NotForSale(nftCA, tokenIds[i]);
            delete prices[nftCA][tokenIds[i]];
            emit Delisted(nftCA, tokenIds[i]);
            IERC721(nftCA).transferFrom(address(this), msg.sender, tokenIds[i]);
        }
    }

    function purchase(address nftCA, uint256 tokenId) external whenNotPaused nonReentrant {
        uint256 price = prices[nftCA][tokenId];
        if (price == 0) revert NotForSale(nftCA, tokenId);
        delete prices[nftCA][tokenId];
        emit Purchased(nftCA, tokenId, msg.sender, price);
        token.safeTransferFrom(msg.sender, treasury, price);
        IERC721(nftCA).transferFrom(address(this), msg.sender, tokenId);
    }
}

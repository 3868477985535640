// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

import {IERC721} from "@openzeppelin/contracts/token/ERC721/IERC721.sol";
import {ReentrancyGuard} from "@openzeppelin/contracts/utils/ReentrancyGuard.sol";

/// Sends several NFTs of one collection in one transaction. Tokens always leave the caller's own
/// wallet (the caller approves this contract as operator first), so an approval given here can
/// never be used by someone else.
contract NftTransfer is ReentrancyGuard {
    error LengthMismatch(uint256 recipients, uint256 tokenIds);

    event BatchTransferred(address indexed nftCA, address indexed from, uint256 count);

    /// Every token to one recipient.
    function transferBatch(address nftCA, address to, uint256[] calldata tokenIds) external nonReentrant {
        IERC721 nft = IERC721(nftCA);
        for (uint256 i = 0; i < tokenIds.length; ++i) {
            nft.transferFrom(msg.sender, to, tokenIds[i]);
        }
        emit BatchTransferred(nftCA, msg.sender, tokenIds.length);
    }

    /// Token `tokenIds[i]` to `recipients[i]`.
    function transferMany(address nftCA, address[] calldata recipients, uint256[] calldata tokenIds)
        external
        nonReentrant
    {
        if (recipients.length != tokenIds.length) revert LengthMismatch(recipients.length, tokenIds.length);
        IERC721 nft = IERC721(nftCA);
        for (uint256 i = 0; i < tokenIds.length; ++i) {
            nft.transferFrom(msg.sender, recipients[i], tokenIds[i]);
        }
        emit BatchTransferred(nftCA, msg.sender, tokenIds.length);
    }
}

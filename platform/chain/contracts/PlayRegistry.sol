// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

import {IERC721} from "@openzeppelin/contracts/token/ERC721/IERC721.sol";
import {Ownable} from "@openzeppelin/contracts/access/Ownable.sol";
import {ReentrancyGuard} from "@openzeppelin/contracts/utils/ReentrancyGuard.sol";

/// Moves an NFT from its owner's wallet into a game: while registered the registry holds the
/// token, so it can be neither sold nor transferred, and only the player who registered it can
/// take it back. Only collections that the owner marked playable are accepted.
contract PlayRegistry is Ownable, ReentrancyGuard {
    error CollectionNotPlayable(address nftCA);
    error NotTokenOwner(address nftCA, uint256 tokenId);
    error NotRegisteredBy(address nftCA, uint256 tokenId, address account);

    event PlayableSet(address indexed nftCA, bool playable);
    event Registered(address indexed nftCA, uint256 indexed tokenId, address indexed player);
    event Unregistered(address indexed nftCA, uint256 indexed tokenId, address indexed player);

    mapping(address => bool) public playable;
    /// The player who registered each token; zero when it is not registered.
    mapping(address => mapping(uint256 => address)) public playerOf;

    constructor(address initialOwner) Ownable(initialOwner) {}

    function setPlayable(address nftCA, bool allowed) external onlyOwner {
        playable[nftCA] = allowed;
        emit PlayableSet(nftCA, allowed);
    }

    function register(address nftCA, uint256 tokenId) external nonReentrant {
        if (!playable[nftCA]) revert CollectionNotPlayable(nftCA);
        if (IERC721(nftCA).ownerOf(tokenId) != msg.sender) revert NotTokenOwner(nftCA, tokenId);
        playerOf[nftCA][tokenId] = msg.sender;
        emit Registered(nftCA, tokenId, msg.sender);
        IERC721(nftCA).transferFrom(msg.sender, address(this), tokenId);
    }

    /// Always open, even for a collection no longer playable, so that nobody's token is stuck.
    function unregister(address nftCA, uint256 tokenId) external nonReentrant {
        if (playerOf[nftCA][tokenId] != msg.sender) revert NotRegisteredBy(nftCA, tokenId, msg.sender);
        delete playerOf[nftCA][tokenId];
        emit Unregistered(nftCA, tokenId, msg.sender);
        IERC721(nftCA).transferFrom(address(this), msg.sender, tokenId);
    }
}

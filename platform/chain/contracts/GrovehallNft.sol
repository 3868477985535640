// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

import {ERC721} from "@openzeppelin/contracts/token/ERC721/ERC721.sol";
import {ERC721URIStorage} from "@openzeppelin/contracts/token/ERC721/extensions/ERC721URIStorage.sol";
import {Ownable} from "@openzeppelin/contracts/access/Ownable.sol";

/// The community product's NFT collection: ERC-721 with a metadata URI per token.
/// Token ids count up from 1; the owner and the minters it names may mint.
contract GrovehallNft is ERC721URIStorage, Ownable {
    error NotMinter(address account);

    event MinterSet(address indexed account, bool allowed);

    uint256 public totalMinted;
    mapping(address => bool) public minters;

    constructor(address initialOwner) ERC721("Grovehall", "GROVE") Ownable(initialOwner) {}

    function setMinter(address account, bool allowed) external onlyOwner {
        minters[account] = allowed;
        emit MinterSet(account, allowed);
    }

    function mint(address to, string calldata uri) external returns (uint256 tokenId) {
        if (msg.sender != owner() && !minters[msg.sender]) revert NotMinter(msg.sender);
        tokenId = ++totalMinted;
        _safeMint(to, tokenId);
        _setTokenURI(tokenId, uri);
    }
}

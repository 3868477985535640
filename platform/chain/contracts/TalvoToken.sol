// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

import {ERC20} from "@openzeppelin/contracts/token/ERC20/ERC20.sol";

/// The platform token. The whole supply is minted once to the treasury; nobody can mint later.
/// `increaseAllowance`/`decreaseAllowance` are kept because wallets still call them, although
/// OpenZeppelin 5 dropped them from its ERC-20.
contract TalvoToken is ERC20 {
    /// Raised when a decrease would take an allowance below zero.
    error ERC20FailedDecreaseAllowance(address spender, uint256 currentAllowance, uint256 requestedDecrease);

    constructor(address treasury, uint256 supply) ERC20("Talvo", "TALVO") {
        _mint(treasury, supply);
    }

    function increaseAllowance(address spender, uint256 addedValue) external returns (bool) {
        address owner = _msgSender();
        _approve(owner, spender, allowance(owner, spender) + addedValue);
        return true;
    }

    function decreaseAllowance(address spender, uint256 subtractedValue) external returns (bool) {
        address owner = _msgSender();
        uint256 current = allowance(owner, spender);
        if (current < subtractedValue) {
            revert ERC20FailedDecreaseAllowance(spender, current, subtractedValue);
        }
        unchecked {
            _approve(owner, spender, current - subtractedValue);
        }
        return true;
    }
}

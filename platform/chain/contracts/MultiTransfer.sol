// SPDX-License-Identifier: MIT
pragma solidity ^0.8.24;

import {IERC20} from "@openzeppelin/contracts/token/ERC20/IERC20.sol";
import {SafeERC20} from "@openzeppelin/contracts/token/ERC20/utils/SafeERC20.sol";
import {ReentrancyGuard} from "@openzeppelin/contracts/utils/ReentrancyGuard.sol";

/// Pays many recipients in one transaction, in an ERC-20 token (from the caller's allowance) or in
/// the native coin (exactly the value sent). Any failed payment reverts the whole batch.
contract MultiTransfer is ReentrancyGuard {
    using SafeERC20 for IERC20;

    error LengthMismatch(uint256 recipients, uint256 amounts);
    error ValueMismatch(uint256 sent, uint256 total);
    error NativeTransferFailed(address recipient, uint256 amount);

    event MultiTransferred(address indexed token, address indexed from, uint256 count, uint256 total);

    function multiTransfer(address token, address[] calldata recipients, uint256[] calldata amounts)
        external
        nonReentrant
    {
        if (recipients.length != amounts.length) revert LengthMismatch(recipients.length, amounts.length);
        uint256 total = 0;
        for (uint256 i = 0; i < recipients.length; ++i) {
            IERC20(token).safeTransferFrom(msg.sender, recipients[i], amounts[i]);
            total += amounts[i];
        }
        emit MultiTransferred(token, msg.sender, recipients.length, total);
    }

    function multiTransferNative(address[] calldata recipients, uint256[] calldata amounts)
        external
        payable
        nonReentrant
    {
        if (recipients.length != amounts.length) revert LengthMismatch(recipients.length, amounts.length);
        uint256 total = 0;
        for (uint256 i = 0; i < amounts.length; ++i) {
            total += amounts[i];
        }
        if (total != msg.value) revert ValueMismatch(msg.value, total);
        for (uint256 i = 0; i < recipients.length; ++i) {
            (bool ok,) = recipients[i].call{value: amounts[i]}("");
            if (!ok) revert NativeTransferFailed(recipients[i], amounts[i]);
        }
        emit MultiTransferred(address(0), msg.sender, recipients.length, total);
    }
}

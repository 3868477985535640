#pragma once
// The wallet's fixed texts, as the page shows them.
namespace talvo::wallet {

inline constexpr const char* no_wallet_message = "No wallet found. Please set up a wallet first.";
inline constexpr const char* corrupted_wallet_message = "Corrupted wallet file.";
inline constexpr const char* incorrect_password_message = "Incorrect password.";
inline constexpr const char* wallet_locked_message = "Wallet is locked. Please unlock first.";

}  // namespace talvo::wallet

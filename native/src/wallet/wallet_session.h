#pragma once
#include <optional>

#include "wallet/signer.h"

namespace talvo::wallet {

// What the wallet holds in memory: the signer while unlocked, and whether the user locked it
// (which keeps auto-unlock off until the next successful unlock, create or import).
struct WalletSession {
    std::optional<Signer> signer;
    bool locked_by_user = false;
};

}  // namespace talvo::wallet

/*
 * Each member takes the mutex for the one read or swap it makes, so session checks and updates
 * never interleave. unlock_with and forget clear locked_by_user, lock_by_user sets it, and
 * auto_unlock_with gives way to it.
 */
#include "wallet/wallet_state.h"

namespace talvo {

bool WalletState::locked_by_user() const {
    std::lock_guard guard(mutex_);
    return session_.locked_by_user;
}

bool WalletState::is_unlocked() const {
    std::lock_guard guard(mutex_);
    return session_.signer.has_value();
}

std::optional<std::string> WalletState::address() const {
    std::optional<wallet::Address> address;
    {
        std::lock_guard guard(mutex_);
        if (session_.signer) address = session_.signer->address();
    }
    // The checksum costs a hash: computed after the lock is released.
    if (!address) return std::nullopt;
    // Only the copied address is used here, so the signer may change after the lock is released
    // without affecting this result.
    return address->checksummed();
}

void WalletState::unlock_with(wallet::Signer signer) {
    std::lock_guard guard(mutex_);
    session_.signer = std::move(signer);
    session_.locked_by_user = false;
}

bool WalletState::auto_unlock_with(wallet::Signer signer) {
    std::lock_guard guard(mutex_);
    // Checked under the same lock as the swap, so a lock_by_user that lands after the keychain
    // read still wins and the signer is dropped.
    if (session_.locked_by_user) return false;
    session_.signer = std::move(signer);
    return true;
}

void WalletState::lock_by_user() {
    std::lock_guard guard(mutex_);
    session_.signer.reset();
    session_.locked_by_user = true;
}

void WalletState::forget() {
    std::lock_guard guard(mutex_);
    session_.signer.reset();
    session_.locked_by_user = false;
}

}  // namespace talvo

#pragma once
// The wallet session, shared by every wallet command; created locked. One mutex guards the
// session and is held only for short reads and swaps, never across key derivation, file or
// keychain work; signing holds it for the whole signature so the signer cannot be dropped midway.
// Replacing or dropping the signer wipes its secret.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "os/keychain.h"
#include "wallet/wallet_session.h"

namespace talvo {

class WalletState {
public:
    explicit WalletState(std::unique_ptr<os::Keychain> keychain) : keychain_(std::move(keychain)) {}
    WalletState(const WalletState&) = delete;
    WalletState& operator=(const WalletState&) = delete;

    os::Keychain& keychain() { return *keychain_; }

    bool locked_by_user() const;
    bool is_unlocked() const;
    // The checksummed address text while unlocked.
    std::optional<std::string> address() const;

    // After a create, an import or an unlock with the password: replaces the signer and clears
    // `locked_by_user`.
    void unlock_with(wallet::Signer signer);
    // After reading the password from the keychain: replaces the signer unless the user has
    // locked the wallet since; answers whether it did.
    bool auto_unlock_with(wallet::Signer signer);
    // Drops the signer and sets `locked_by_user`.
    void lock_by_user();
    // Back to the initial state: no signer, `locked_by_user` clear.
    void forget();

    // Runs `use` with the signer (null while locked) under the lock.
    template <typename Use>
    auto with_signer(Use&& use) const {
        std::lock_guard guard(mutex_);
        return use(session_.signer ? &*session_.signer : nullptr);
    }

private:
    mutable std::mutex mutex_;
    wallet::WalletSession session_;
    std::unique_ptr<os::Keychain> keychain_;
};

}  // namespace talvo

#pragma once
// Making a key the wallet's key (create, imports, password change).
#include "bridge/host_context.h"
#include "core/result.h"
#include "os/keychain.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

enum class PreviousKey { BackUp, Discard };

// Seals `key_text` with `password`, stores the password in the auto-unlock item, then replaces the
// key file. The keychain goes first so that a keychain failure returns its error with the key file
// unchanged; if the file cannot be written afterwards, the previous keychain item is put back, so
// every failure leaves the wallet as it was. With `PreviousKey::BackUp` the old key file is copied
// to a dated backup first (see key_backup.h). The steps on disk and in the keychain run under the
// wallet folder's lock, so two programs on one data folder replace the key one after the other.
[[nodiscard]] Result<void> replace_wallet_key(const HostContext& app, os::Keychain& keychain, const SecureString& key_text,
                                              const SecureString& password, PreviousKey previous_key);

// Removes the key file under the wallet folder's lock, keeping it as a dated backup. Errors are
// not the caller's concern: a removal never fails.
void remove_wallet_key(const HostContext& app);

}  // namespace talvo::wallet

#pragma once
// Making a key the wallet's key (create, imports, password change).
#include "bridge/host_context.h"
#include "core/result.h"
#include "os/keychain.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

// Seals `key_text` with `password`, stores the password in the auto-unlock item, then replaces the
// key file. The keychain goes first so that a keychain failure returns its error with nothing on
// disk changed; if the file cannot be written afterwards, the previous keychain item is put back,
// so every failure leaves the wallet as it was.
[[nodiscard]] Result<void> replace_wallet_key(const HostContext& app, os::Keychain& keychain, const SecureString& key_text,
                                              const SecureString& password);

}  // namespace talvo::wallet

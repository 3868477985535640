#include "wallet/key_replacement.h"

#include "wallet/auto_unlock.h"
#include "wallet/key_file.h"

namespace talvo::wallet {

Result<void> replace_wallet_key(const HostContext& app, os::Keychain& keychain, const SecureString& key_text,
                                const SecureString& password) {
    std::string sealed = TRY(seal_key_text(key_text, password));
    std::filesystem::path path = TRY(wallet_file_path(app));

    auto previous = keychain.read(auto_unlock_item());
    TRY_VOID(save_auto_unlock_password(keychain, password));
    auto written = write_key_file(path, sealed);
    if (!written && previous) {
        // Best effort: the written error is what the caller needs to see.
        if (*previous)
            (void)save_auto_unlock_password(keychain, **previous);
        else
            forget_auto_unlock_password(keychain);
    }
    return written;
}

}  // namespace talvo::wallet

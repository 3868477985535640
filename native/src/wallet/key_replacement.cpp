#include "wallet/key_replacement.h"

#include "os/posix/folder_lock.h"
#include "wallet/auto_unlock.h"
#include "wallet/key_backup.h"
#include "wallet/key_file.h"

namespace talvo::wallet {

Result<void> replace_wallet_key(const HostContext& app, os::Keychain& keychain, const SecureString& key_text,
                                const SecureString& password, PreviousKey previous_key) {
    std::string sealed = TRY(seal_key_text(key_text, password));
    std::filesystem::path path = TRY(wallet_file_path(app));

    os::FolderLock lock = TRY(os::FolderLock::take(path.parent_path()));
    if (previous_key == PreviousKey::BackUp) TRY_VOID(back_up_key_file(path));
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

void remove_wallet_key(const HostContext& app) {
    auto path = wallet_file_path(app);
    if (!path) return;
    auto lock = os::FolderLock::take(path->parent_path());
    if (!lock) return;
    // The rename is the removal: if it fails, the key file stays where it was.
    (void)move_key_file_to_backup(*path);
}

}  // namespace talvo::wallet

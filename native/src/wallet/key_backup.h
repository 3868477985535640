#pragma once
// Dated copies of the key file, kept beside it: the only copy of a key must never be lost to a
// create, an import or a removal that the user did not mean. Each backup is named after the key
// file and the UTC time ("wallet-encrypted.json.backup-20261215T214344.123Z"), has mode 0600, and
// only the newest `kept_key_backups` stay. A password change makes none: the key stays the same,
// and a copy sealed with the old password is what the change is meant to retire.
#include <filesystem>

#include "core/result.h"

namespace talvo::wallet {

inline constexpr std::size_t kept_key_backups = 5;
inline constexpr const char* key_backup_infix = ".backup-";

// Copies the key file to a new backup (durably); nothing to do when there is no key file. The
// error is the system's text, and the key file is untouched either way.
[[nodiscard]] Result<void> back_up_key_file(const std::filesystem::path& key_file);

// Moves the key file to a new backup in one rename, for a removal; nothing to do when there is none.
[[nodiscard]] Result<void> move_key_file_to_backup(const std::filesystem::path& key_file);

}  // namespace talvo::wallet

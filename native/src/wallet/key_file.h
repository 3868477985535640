#pragma once
// The key file "wallet-encrypted.json" in the application data directory: the key text sealed
// with AES-256-GCM under an Argon2id key from the wallet password. Every read parses the file
// again; nothing is cached.
#include <filesystem>
#include <string>
#include <string_view>

#include "bridge/host_context.h"
#include "core/result.h"
#include "wallet/secure_bytes.h"
#include "wallet/signer.h"

namespace talvo::wallet {

inline constexpr const char* key_file_name = "wallet-encrypted.json";

// Creates the data directory (mode 0700, with missing parents) and answers the key file's path.
[[nodiscard]] Result<std::filesystem::path> wallet_file_path(const HostContext& app);

// Seals `plaintext` with a fresh salt and nonce: the file's JSON text, not yet written anywhere.
[[nodiscard]] Result<std::string> seal_key_text(const SecureString& plaintext, const SecureString& password);

// Puts sealed JSON text in place of the key file (durably, mode 0600); the old file survives any failure.
[[nodiscard]] Result<void> write_key_file(const std::filesystem::path& path, std::string_view sealed);

// Seal, resolve the path, write.
[[nodiscard]] Result<void> save_encrypted_key(const HostContext& app, const SecureString& plaintext, const SecureString& password);

// Reads and opens the key file with the fixed texts for a missing, damaged or wrongly opened file.
[[nodiscard]] Result<Signer> load_and_decrypt_signer(const HostContext& app, const SecureString& password);

}  // namespace talvo::wallet

#pragma once
// Reads a string argument that is a secret (password, key, phrase) straight into a wiping holder.
#include <string_view>

#include "bridge/arguments.h"
#include "wallet/secure_bytes.h"

namespace talvo::wallet {

[[nodiscard]] Result<SecureString> secret_argument(const Arguments& args, std::string_view key);

}  // namespace talvo::wallet

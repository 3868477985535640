/*
 * Reads a string argument, copies it into a wiping SecureString, then overwrites the temporary
 * std::string copy.
 */
#include "wallet/secret_argument.h"

#include <openssl/crypto.h>

namespace talvo::wallet {

Result<SecureString> secret_argument(const Arguments& args, std::string_view key) {
    std::string text = TRY(args.string(key));
    SecureString secret(text);
    OPENSSL_cleanse(text.data(), text.size());
    return secret;
}

}  // namespace talvo::wallet

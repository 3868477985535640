#pragma once
// The process's one secp256k1 context. Randomised once at creation (blinding against side
// channels) and only used read-only afterwards, which the library allows from any thread.
#include <secp256k1.h>

namespace talvo::wallet {

const secp256k1_context* secp256k1_shared_context();

}  // namespace talvo::wallet

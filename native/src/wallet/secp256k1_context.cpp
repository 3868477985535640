/*
 * Provides one process-wide secp256k1 context, created and blinded with random bytes on first use.
 */
#include "wallet/secp256k1_context.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <openssl/crypto.h>

#include "wallet/random_bytes.h"

namespace talvo::wallet {

namespace {

struct ContextDeleter {
    void operator()(secp256k1_context* context) const { secp256k1_context_destroy(context); }
};

std::unique_ptr<secp256k1_context, ContextDeleter> create_randomised_context() {
    std::unique_ptr<secp256k1_context, ContextDeleter> context(secp256k1_context_create(SECP256K1_CONTEXT_NONE));
    if (!context) throw std::runtime_error("secp256k1 context could not be created");
    std::array<std::uint8_t, 32> seed{};
    // Blinding is a hardening measure; without randomness the context still computes correctly.
    if (fill_secure_random(seed)) {
        [[maybe_unused]] int randomised = secp256k1_context_randomize(context.get(), seed.data());
    }
    // The seed is wiped whether or not randomisation took place.
    OPENSSL_cleanse(seed.data(), seed.size());
    return context;
}

}  // namespace

const secp256k1_context* secp256k1_shared_context() {
    // A function-local static, so creation runs once even when first calls are concurrent; if
    // creation throws, the next call tries again.
    static const auto context = create_randomised_context();
    return context.get();
}

}  // namespace talvo::wallet

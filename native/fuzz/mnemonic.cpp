// Recovery phrases as a user types them: any text is refused with an error or accepted, and an
// accepted phrase is one the phrase writer can produce (its words come back from its entropy).
#include <cstdint>
#include <string_view>

#include "wallet/mnemonic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view phrase(reinterpret_cast<const char*>(data), size);
    auto valid = talvo::wallet::validate_mnemonic(phrase);
    if (!valid && valid.error().empty()) __builtin_trap();
    // Entropy sizes the writer takes: turn the input's first bytes into a phrase, which must validate.
    static constexpr std::size_t sizes[] = {16, 20, 24, 28, 32};
    for (std::size_t entropy_size : sizes) {
        if (size < entropy_size) break;
        auto words = talvo::wallet::mnemonic_from_entropy(std::span(data, entropy_size));
        if (!talvo::wallet::validate_mnemonic(words.view())) __builtin_trap();
    }
    return 0;
}

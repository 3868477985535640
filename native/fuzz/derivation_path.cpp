// Derivation paths as a page sends them: any text parses to indexes or is refused with an error,
// and an accepted path written back in its plain form parses to the same indexes.
#include <cstdint>
#include <string>
#include <string_view>

#include "wallet/derivation_path.h"

using namespace talvo::wallet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto indexes = parse_derivation_path(text);
    if (!indexes) {
        if (indexes.error().empty()) __builtin_trap();
        return 0;
    }
    std::string plain = "m";
    for (std::uint32_t index : *indexes)
        plain += "/" + (index >= hardened_offset ? std::to_string(index - hardened_offset) + "'" : std::to_string(index));
    auto again = parse_derivation_path(plain);
    if (!again || *again != *indexes) __builtin_trap();
    return 0;
}

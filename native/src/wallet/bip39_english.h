#pragma once
// The BIP-39 English word list: 2048 words in the list's own (sorted) order.
#include <array>
#include <optional>
#include <string_view>

namespace talvo::wallet {

extern const std::array<std::string_view, 2048> bip39_english_words;

// The word's index, by exact (case-sensitive) match.
std::optional<unsigned> bip39_english_index(std::string_view word);

}  // namespace talvo::wallet

/*
 * Turns entropy into a BIP-39 English phrase, checks a phrase's words, count and checksum, and
 * stretches a phrase into a 64-byte seed. Both phrase directions treat the bits as one big-endian
 * stream cut into 11-bit word indices, read with bit_at. The seed step does not validate the
 * phrase. Intermediate bits and indices live in wiping buffers or are zeroed after use.
 */
#include "wallet/mnemonic.h"

#include <stdexcept>
#include <algorithm>
#include <string>
#include <vector>

#include "wallet/bip39_english.h"
#include "wallet/digests.h"

namespace talvo::wallet {

namespace {

constexpr unsigned bits_per_word = 11;
constexpr unsigned seed_rounds = 2048;
constexpr std::size_t seed_size = 64;

// Bits are counted from the most significant bit of byte 0: index 9 is bit 6 of byte 1 (value
// 0x40).
bool bit_at(std::span<const std::uint8_t> bytes, std::size_t index) { return bytes[index / 8] >> (7 - index % 8) & 1; }

// Always returns at least one word: an empty phrase gives one empty word, and "a  b" gives "a", ""
// and "b".
std::vector<std::string_view> split_at_spaces(std::string_view phrase) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        std::size_t space = phrase.find(' ', start);
        words.push_back(phrase.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) return words;
        start = space + 1;
    }
}

}  // namespace

SecureString mnemonic_from_entropy(std::span<const std::uint8_t> entropy) {
    if (entropy.size() < 16 || entropy.size() > 32 || entropy.size() % 4 != 0)
        throw std::invalid_argument("BIP-39 entropy must be 16 to 32 bytes in steps of 4");
    // Entropy followed by its checksum byte; only the first size/4 checksum bits are used.
    SecureBytes bits(entropy.size() + 1);
    std::copy(entropy.begin(), entropy.end(), bits.data());
    bits[entropy.size()] = sha256(entropy)[0];
    // The entropy bits plus size/4 checksum bits are split into 11-bit words: 16 bytes give (128 +
    // 4) / 11 = 12 words, and 32 bytes give (256 + 8) / 11 = 24.
    std::size_t word_count = (entropy.size() * 8 + entropy.size() / 4) / bits_per_word;

    std::vector<unsigned> indices(word_count);
    // Starts with one separator for each gap between words, so the buffer has its exact size
    // before any copy.
    std::size_t length = word_count - 1;
    for (std::size_t w = 0; w < word_count; ++w) {
        unsigned index = 0;
        for (unsigned b = 0; b < bits_per_word; ++b) index = index << 1 | bit_at(bits.span(), w * bits_per_word + b);
        indices[w] = index;
        length += bip39_english_words[index].size();
    }
    SecureBuffer<char> phrase(length);
    std::size_t at = 0;
    for (std::size_t w = 0; w < word_count; ++w) {
        if (w > 0) phrase[at++] = ' ';
        std::string_view word = bip39_english_words[indices[w]];
        std::copy(word.begin(), word.end(), phrase.data() + at);
        at += word.size();
    }
    // The indices encode the entropy, so they are zeroed before the vector is freed.
    std::fill(indices.begin(), indices.end(), 0u);
    return SecureString(std::move(phrase));
}

Result<void> validate_mnemonic(std::string_view phrase) {
    std::vector<std::string_view> words = split_at_spaces(phrase);
    std::vector<unsigned> indices;
    indices.reserve(words.size());
    for (std::size_t w = 0; w < words.size(); ++w) {
        std::optional<unsigned> index = bip39_english_index(words[w]);
        // Words are checked before the count, so a 5-word phrase containing a typo reports the
        // typo first.
        if (!index) return fail("unknown word (word " + std::to_string(w + 1) + ")");
        indices.push_back(*index);
    }
    std::size_t count = words.size();
    if (count < 12 || count > 24 || count % 3 != 0)
        return fail("invalid word count: " + std::to_string(count) + " (must be 12, 15, 18, 21 or 24)");

    std::size_t total_bits = count * bits_per_word;
    // With 12 words: 132 bits, of which 4 are checksum bits and 16 bytes are entropy, held in 17
    // bytes.
    std::size_t checksum_bits = total_bits / 33;
    std::size_t entropy_bytes = (total_bits - checksum_bits) / 8;
    SecureBytes bits((total_bits + 7) / 8);
    for (std::size_t w = 0; w < count; ++w)
        for (unsigned b = 0; b < bits_per_word; ++b)
            if (indices[w] >> (bits_per_word - 1 - b) & 1) {
                std::size_t at = w * bits_per_word + b;
                bits[at / 8] |= static_cast<std::uint8_t>(0x80 >> (at % 8));
            }
    std::fill(indices.begin(), indices.end(), 0u);

    Digest32 hash = sha256(bits.span().first(entropy_bytes));
    // Compares the first checksum_bits of the hash with the bits that follow the entropy.
    for (std::size_t b = 0; b < checksum_bits; ++b)
        if (bit_at(hash, b) != bit_at(bits.span(), entropy_bytes * 8 + b)) return fail("invalid checksum");
    return {};
}

SecureBytes mnemonic_to_seed(std::string_view phrase, std::string_view passphrase) {
    constexpr std::string_view salt_prefix = "mnemonic";
    // The salt is "mnemonic" followed by the passphrase bytes; an empty passphrase leaves just
    // "mnemonic".
    SecureBytes salt(salt_prefix.size() + passphrase.size());
    std::copy(salt_prefix.begin(), salt_prefix.end(), salt.data());
    std::copy(passphrase.begin(), passphrase.end(), salt.data() + salt_prefix.size());
    return pbkdf2_hmac_sha512(std::span(reinterpret_cast<const std::uint8_t*>(phrase.data()), phrase.size()), salt.span(),
                              seed_rounds, seed_size);
}

}  // namespace talvo::wallet

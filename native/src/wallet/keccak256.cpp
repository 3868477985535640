/*
 * Computes Keccak-256. The input is absorbed 136 bytes at a time into a 25-lane state, with a
 * permutation after each block; then the final partial block is padded and 32 bytes are squeezed
 * out. absorb_block XORs little-endian lanes into the state and keccak_f1600 runs the 24 rounds on
 * it. Both work on the same array, which keccak256 owns and wipes afterwards.
 */
#include "wallet/keccak256.h"

#include <algorithm>

#include <openssl/crypto.h>

namespace talvo::wallet {

namespace {

constexpr std::size_t rate_bytes = 136;  // 1600 - 2 * 256 bits of capacity

constexpr std::uint64_t round_constants[24] = {
    0x0000000000000001ULL, 0x0000000000008082ULL, 0x800000000000808aULL, 0x8000000080008000ULL,
    0x000000000000808bULL, 0x0000000080000001ULL, 0x8000000080008081ULL, 0x8000000000008009ULL,
    0x000000000000008aULL, 0x0000000000000088ULL, 0x0000000080008009ULL, 0x000000008000000aULL,
    0x000000008000808bULL, 0x800000000000008bULL, 0x8000000000008089ULL, 0x8000000000008003ULL,
    0x8000000000008002ULL, 0x8000000000000080ULL, 0x000000000000800aULL, 0x800000008000000aULL,
    0x8000000080008081ULL, 0x8000000000008080ULL, 0x0000000080000001ULL, 0x8000000080008008ULL,
};

// Rotation offsets and lane order of the combined rho and pi steps, following lane 1 around.
constexpr int rho_offsets[24] = {1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 2, 14, 27, 41, 56, 8, 25, 43, 62, 18, 39, 61, 20, 44};
constexpr int pi_lanes[24] = {10, 7, 11, 17, 18, 3, 5, 16, 8, 21, 24, 4, 15, 23, 19, 13, 12, 2, 20, 14, 22, 9, 6, 1};

// Holds only for shifts 1 to 63, because a shift of 0 would shift right by 64. Every offset used
// here (1, and each rho offset) is in that range.
constexpr std::uint64_t rotl(std::uint64_t value, int shift) { return value << shift | value >> (64 - shift); }

void keccak_f1600(std::uint64_t state[25]) {
    for (std::uint64_t round_constant : round_constants) {
        std::uint64_t column[5];
        // Theta: each lane is XORed with the parity of the column to its left and the parity,
        // rotated by one, of the column to its right.
        for (int x = 0; x < 5; ++x)
            column[x] = state[x] ^ state[x + 5] ^ state[x + 10] ^ state[x + 15] ^ state[x + 20];
        for (int x = 0; x < 5; ++x) {
            std::uint64_t d = column[(x + 4) % 5] ^ rotl(column[(x + 1) % 5], 1);
            for (int y = 0; y < 25; y += 5) state[y + x] ^= d;
        }
        // Rho and pi together: the lane found at each destination is carried on to the next step
        // of the walk, so one spare lane replaces a full copy of the state.
        std::uint64_t carried = state[1];
        for (int i = 0; i < 24; ++i) {
            std::uint64_t next = state[pi_lanes[i]];
            state[pi_lanes[i]] = rotl(carried, rho_offsets[i]);
            carried = next;
        }
        for (int y = 0; y < 25; y += 5) {
            // Chi needs the row's old values, since each lane mixes in the two lanes to its right,
            // which would otherwise already be overwritten.
            std::uint64_t row[5];
            for (int x = 0; x < 5; ++x) row[x] = state[y + x];
            for (int x = 0; x < 5; ++x) state[y + x] = row[x] ^ (~row[(x + 1) % 5] & row[(x + 2) % 5]);
        }
        state[0] ^= round_constant;
    }
}

// Lanes are little-endian, whatever the machine's byte order.
void absorb_block(std::uint64_t state[25], const std::uint8_t* block) {
    for (std::size_t lane = 0; lane < rate_bytes / 8; ++lane) {
        std::uint64_t value = 0;
        for (int b = 7; b >= 0; --b) value = value << 8 | block[lane * 8 + b];
        state[lane] ^= value;
    }
}

}  // namespace

Digest32 keccak256(std::span<const std::uint8_t> data) {
    std::uint64_t state[25] = {};
    std::size_t offset = 0;
    // Only whole blocks are absorbed here. The leftover 0 to 135 bytes go into the padded block
    // below, so an input that is an exact multiple of 136 bytes still gets a whole block of
    // padding.
    for (; offset + rate_bytes <= data.size(); offset += rate_bytes) {
        absorb_block(state, data.data() + offset);
        keccak_f1600(state);
    }
    std::uint8_t last[rate_bytes] = {};
    std::size_t rest = data.size() - offset;
    std::copy(data.begin() + offset, data.end(), last);
    // When rest is 135, both padding bits fall in the last byte, which becomes 0x81.
    last[rest] ^= 0x01;
    last[rate_bytes - 1] ^= 0x80;
    absorb_block(state, last);
    keccak_f1600(state);

    Digest32 digest;
    // Byte i comes from lane i / 8, least significant byte first: byte 9 is bits 8 to 15 of lane
    // 1.
    for (std::size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<std::uint8_t>(state[i / 8] >> (8 * (i % 8)));
    // The hashed data may be a secret (a public key is not, but a caller may hash anything).
    OPENSSL_cleanse(state, sizeof state);
    OPENSSL_cleanse(last, sizeof last);
    return digest;
}

}  // namespace talvo::wallet

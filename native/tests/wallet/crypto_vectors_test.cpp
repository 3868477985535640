// Published vectors for the primitives under the wallet: Keccak-256, EIP-55, RFC 6979 signing,
// EIP-191 personal messages, Argon2id with the key file's parameters.
#include <gtest/gtest.h>

#include "wallet/address.h"
#include "wallet/digests.h"
#include "wallet/hex.h"
#include "wallet/key_derivation.h"
#include "wallet/keccak256.h"
#include "wallet/personal_message.h"
#include "wallet/signer.h"

namespace talvo::wallet {
namespace {

std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct KeccakCase {
    std::string input;
    const char* digest;
};

TEST(Keccak256, MatchesPublishedDigestsAcrossTheBlockBoundary) {
    // The rate is 136 bytes: 135, 136 and 137 bytes pad into one block, a full extra block, and two.
    const KeccakCase cases[] = {
        {"", "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"},
        {"The quick brown fox jumps over the lazy dog", "4d741b6f1eb29cb2a9b9911c82f56fa8d73b04959d3d9d222895df6c0b28aa15"},
        {std::string(135, 'a'), "34367dc248bbd832f4e3e69dfaac2f92638bd0bbd18f2912ba4ef454919cf446"},
        {std::string(136, 'a'), "a6c4d403279fe3e0af03729caada8374b5ca54d8065329a3ebcaeb4b60aa386e"},
        {std::string(137, 'a'), "d869f639c7046b4929fc92a4d988a8b22c55fbadb802c0c66ebcd484f1915f39"},
        {std::string(200, 'a'), "96ea54061def936c4be90b518992fdc6f12f535068a256229aca54267b4d084d"},
    };
    for (const KeccakCase& c : cases) EXPECT_EQ(to_hex(keccak256(bytes_of(c.input))), c.digest) << c.input.size() << " bytes";
}

TEST(Eip55, ChecksumsThePublishedExamples) {
    const char* examples[] = {
        "0x52908400098527886E0F7030069857D2E4169EE7", "0x8617E340B3D01FA5F11F306F4090FD50E238070D",
        "0xde709f2102306220921060314715629080e2fb77", "0x27b1fdb04752bbc536007a920d24acb045561c26",
        "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
        "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb",
    };
    for (std::string expected : examples) {
        std::string lower = expected.substr(2);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ("0x" + eip55_checksum(lower), expected);
    }
}

TEST(Signer, SignsTheKnownRfc6979VectorInLowSForm) {
    // Private key 1, SHA-256 of "Satoshi Nakamoto": the widely published deterministic signature.
    auto signer = Signer::parse_private_key("0000000000000000000000000000000000000000000000000000000000000001");
    ASSERT_TRUE(signer.has_value());
    Digest32 digest = sha256(bytes_of("Satoshi Nakamoto"));
    auto signature = signer->sign_prehash(digest);
    ASSERT_TRUE(signature.has_value());
    EXPECT_EQ(to_hex(signature->r), "934b1ea10a4b3c1757e2b0c017d0b6143ce3c9a7e6a4a49860d7a6ab210ee3d8");
    EXPECT_EQ(to_hex(signature->s), "2442ce9d2b916064108014783e923ec36b49743e2ffa1c4496f01a512aafd9e5");
    EXPECT_EQ(signature->y_parity, 1);
}

TEST(Signer, SignsEip191PersonalMessagesLikeOtherWallets) {
    auto signer = Signer::parse_private_key("0x0123456789012345678901234567890123456789012345678901234567890123");
    ASSERT_TRUE(signer.has_value());
    EXPECT_EQ(signer->address().checksummed(), "0x14791697260E4c9A71f18484C9f997B308e59325");
    struct {
        const char* message;
        const char* signature;
    } cases[] = {
        {"Hello World",
         "0xe0ed34fbbe927a58267ce2e8067a611c69869e20e731bc99187a8bc97058664c16de07f7660f06ce0985d1d8e063726783033fda59b307897f26a21392d62b3a1c"},
        {"",
         "0xf93927710a3a451d0a5e5c00013078156e6e1de125513ef855322bb7cd82f8464973d0cf7adc5809004833afc97f5eb98ab3ed5a8a5ad38b2d4e10e071b36faf1b"},
    };
    for (const auto& c : cases) {
        auto signature = signer->sign_prehash(personal_message_hash(c.message));
        ASSERT_TRUE(signature.has_value());
        EXPECT_EQ(signature->to_message_signature(), c.signature) << '"' << c.message << '"';
    }
}

TEST(Signer, ParsesKeyTextOrDescribesTheFault) {
    struct {
        const char* text;
        const char* error;  // null: parses
    } cases[] = {
        {"0xAC0974BEC39A17E36BA4A6B4D238FF944BACB478CBED5EFCAE784D7BF4F2FF80", nullptr},
        {"ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80", nullptr},
        {"0x0x" "ac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80", "Invalid character 'x' at position 1"},
        {"0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff8", "Odd number of digits"},
        {"0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff", "expected 32 bytes, got 31"},
        {"", "expected 32 bytes, got 0"},
        {"0000000000000000000000000000000000000000000000000000000000000000", "the scalar is zero or not below the curve order"},
        {"fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141", "the scalar is zero or not below the curve order"},
    };
    for (const auto& c : cases) {
        auto signer = Signer::parse_private_key(c.text);
        if (!c.error) {
            ASSERT_TRUE(signer.has_value()) << c.text << ": " << signer.error();
            EXPECT_EQ(signer->address().checksummed(), "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266");
            EXPECT_EQ(signer_key_hex(*signer).view(), "0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80");
        } else {
            ASSERT_FALSE(signer.has_value()) << c.text;
            EXPECT_EQ(signer.error(), c.error) << c.text;
        }
    }
}

TEST(KeyDerivation, IsArgon2idWithTheKeyFileParameters) {
    // Same as: printf 'correct horse' | argon2 somesaltsomesaltsomesaltsomesalt -id -t 2 -k 19456 -p 1 -l 32 -r
    auto key = derive_key(bytes_of("correct horse"), bytes_of("somesaltsomesaltsomesaltsomesalt"));
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(to_hex(key->span()), "aa6217418dd9d87043e9c5f54698f5c922f28fee094bb19176fe234afba91c41");
}

TEST(KeyDerivation, PassesTheLibrarysRefusalOn) {
    auto key = derive_key(bytes_of("pw"), bytes_of("1234567"));
    ASSERT_FALSE(key.has_value());
    EXPECT_EQ(key.error(), "Salt is too short");
}

}  // namespace
}  // namespace talvo::wallet

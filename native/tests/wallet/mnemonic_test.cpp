// BIP-39: the English list, phrases from entropy, validation, seeds; BIP-32 derivation and paths.
#include <gtest/gtest.h>

#include <string>

#include "wallet/bip39_english.h"
#include "wallet/derivation_path.h"
#include "wallet/digests.h"
#include "wallet/hd_key.h"
#include "wallet/hex.h"
#include "wallet/mnemonic.h"

namespace talvo::wallet {
namespace {

// Repeats word count times, each copy followed by one space, then appends last. ("abandon", 11,
// "about") gives twelve words with single spaces and no trailing space.
std::string repeat_words(const std::string& word, int count, const std::string& last) {
    std::string phrase;
    for (int i = 0; i < count; ++i) phrase += word + " ";
    return phrase + last;
}

TEST(Bip39EnglishList, IsThePublishedList) {
    // SHA-256 of the list's file (one word per line) as published with BIP-39.
    std::string file;
    // Rebuilds the list's file with '\n' after every word, including the last, before hashing it.
    for (std::string_view word : bip39_english_words) file.append(word).push_back('\n');
    EXPECT_EQ(to_hex(sha256(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()))),
              "2f5eed53a4727b4bf8880d8f3f199efc90e58503646d9ff8eff3a2ed3b24dbda");
    EXPECT_EQ(bip39_english_index("abandon"), 0u);
    EXPECT_EQ(bip39_english_index("zoo"), 2047u);
    // Lookup is case-sensitive: "Zoo" has no index even though "zoo" is at 2047.
    EXPECT_EQ(bip39_english_index("Zoo"), std::nullopt);
}

// One reference case: entropy as hex, the phrase it must give, and the seed expected under the
// passphrase "TREZOR".
struct Bip39Vector {
    const char* entropy;
    std::string phrase;
    const char* seed_with_trezor_passphrase;
};

// 16 bytes of entropy give 12 words (128 bits plus a 4-bit checksum is 132, which is 12 × 11). 32
// bytes give 24 words (256 + 8 = 264, which is 24 × 11).
TEST(Mnemonic, MatchesTheReferenceVectors) {
    const Bip39Vector vectors[] = {
        {"00000000000000000000000000000000", repeat_words("abandon", 11, "about"),
         "c55257c360c07c72029aebc1b53c05ed0362ada38ead3e3e9efa3708e53495531f09a6987599d18264c1e1c92f2cf141630c7a3c4ab7c81b2f001698e7463b04"},
        {"7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f7f", "legal winner thank year wave sausage worth useful legal winner thank yellow",
         "2e8905819b8723fe2c1d161860e5ee1830318dbf49a83bd451cfb8440c28bd6fa457fe1296106559a3c80937a1c1069be3a3a5bd381ee6260e8d9739fce1f607"},
        {"80808080808080808080808080808080", "letter advice cage absurd amount doctor acoustic avoid letter advice cage above",
         "d71de856f81a8acc65e6fc851a38d4d7ec216fd0796d0a6827a3ad6ed5511a30fa280f12eb2e47ed2ac03b5c462a0358d18d69fe4f985ec81778c1b370b652a8"},
        {"ffffffffffffffffffffffffffffffff", repeat_words("zoo", 11, "wrong"),
         "ac27495480225222079d7be181583751e86f571027b0497b5b5d11218e0a8a13332572917f0f8e5a589620c6f15b11c61dee327651a14c34e18231052e48c069"},
        {"9e885d952ad362caeb4efe34a8e91bd2", "ozone drill grab fiber curtain grace pudding thank cruise elder eight picnic",
         "274ddc525802f7c828d8ef7ddbcdc5304e87ac3535913611fbbfa986d0c9e5476c91689f9c8a54fd55bd38606aa6a8595ad213d4c9c9f9aca3fb217069a41028"},
        {"0000000000000000000000000000000000000000000000000000000000000000", repeat_words("abandon", 23, "art"),
         "bda85446c68413707090a52022edd26a1c9462295029f2e60cd7c4f2bbd3097170af7a4d73245cafa9c3cca8d561a7c3de6f5d4a10be8ed2a5e608d68f92fcc8"},
        {"f585c11aec520db57dd353c69554b21a89b20fb0650966fa0a9d6f74fd989d8f",
         "void come effort suffer camp survey warrior heavy shoot primary clutch crush open amazing screen patrol group space point "
         "ten exist slush involve unfold",
         "01f5bced59dec48e362f2c45b5de68b9fd6c92c6634f44d6d40aab69056506f0e35524a518034ddc1192e1dacd32c1ed3eaa3c3b131c88ed8e7e54c49a5d0998"},
    };
    // Each vector is checked three ways: entropy to phrase, phrase accepted by validation, and
    // phrase plus passphrase to seed.
    for (const Bip39Vector& v : vectors) {
        SecureBytes entropy = decode_hex(v.entropy).value();
        EXPECT_EQ(mnemonic_from_entropy(entropy.span()).view(), v.phrase);
        EXPECT_TRUE(validate_mnemonic(v.phrase).has_value()) << v.phrase;
        EXPECT_EQ(to_hex(mnemonic_to_seed(v.phrase, "TREZOR").span()), v.seed_with_trezor_passphrase);
    }
}

// Words are split on single spaces and matched exactly. An empty piece is an unknown word,
// reported by its 1-based position, and unknown words are reported before the word count is
// checked.
TEST(Mnemonic, RefusesPhrasesThatAreNotExactlyListWords) {
    const std::string valid = repeat_words("abandon", 11, "about");
    struct {
        std::string phrase;
        const char* error;
    } cases[] = {
        {valid + " ", "unknown word (word 13)"},
        {" " + valid, "unknown word (word 1)"},
        {"abandon  abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", "unknown word (word 2)"},
        {"Abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about", "unknown word (word 1)"},
        {repeat_words("abandon", 10, "about"), "invalid word count: 11 (must be 12, 15, 18, 21 or 24)"},
        {repeat_words("abandon", 12, "about"), "invalid word count: 13 (must be 12, 15, 18, 21 or 24)"},
        {repeat_words("abandon", 11, "abandon"), "invalid checksum"},
        {"", "unknown word (word 1)"},
    };
    for (const auto& c : cases) {
        auto result = validate_mnemonic(c.phrase);
        ASSERT_FALSE(result.has_value()) << '"' << c.phrase << '"';
        EXPECT_EQ(result.error(), c.error) << '"' << c.phrase << '"';
    }
}

TEST(DerivationPath, ParsesIndicesOrDescribesTheFault) {
    // A ' or h suffix adds this offset to the index.
    constexpr std::uint32_t h = hardened_offset;
    struct {
        const char* text;
        std::vector<std::uint32_t> indices;
        const char* error;
    } cases[] = {
        {"m/44'/60'/0'/0/0", {44 + h, 60 + h, 0 + h, 0, 0}, nullptr},
        {"m/44h/60h/0h/0/0", {44 + h, 60 + h, 0 + h, 0, 0}, nullptr},
        {"44'/+60'/0'/0/4294967295", {44 + h, 60 + h, 0 + h, 0, 4294967295u}, nullptr},
        {"m", {}, nullptr},
        {"m/2147483647'", {0xffffffffu}, nullptr},
        {"m/2147483648'", {}, "hardened index `2147483648'` is too large"},
        {"m/4294967296", {}, "index `4294967296` does not fit in 32 bits"},
        {"m/44'/sixty/0", {}, "invalid index `sixty`"},
        {"m/44'/-1", {}, "invalid index `-1`"},
        {"m/44'/++1", {}, "invalid index `++1`"},
        {"m/44''", {}, "invalid index `44''`"},
        {"m/44'/", {}, "invalid index ``"},
        {"M/44'", {}, "invalid index `M`"},
        {"", {}, "invalid index ``"},
    };
    for (const auto& c : cases) {
        auto path = parse_derivation_path(c.text);
        if (!c.error) {
            ASSERT_TRUE(path.has_value()) << c.text << ": " << path.error();
            EXPECT_EQ(*path, c.indices) << c.text;
        } else {
            ASSERT_FALSE(path.has_value()) << c.text;
            EXPECT_EQ(path.error(), c.error) << c.text;
        }
    }
}

TEST(HdKey, FollowsBip32TestVectorOne) {
    // The seed is sixteen bytes counting up from 00. Each node's secret is checked on its own,
    // starting from the master key "m".
    SecureBytes seed = decode_hex("000102030405060708090a0b0c0d0e0f").value();
    struct {
        const char* path;
        const char* key;
    } nodes[] = {
        {"m", "e8f32e723decf4051aefac8e2c93c9c5b214313817cdb01a1494b917c8436b35"},
        {"m/0'", "edb2e14f9ee77d26dd93b4ecede8d16ed408ce149b6cd80b0715a2d911a0afea"},
        {"m/0'/1", "3c6cb8d0f6a264c91ea8b5030fadaa8e538b020f0a387421a12de9319dc93368"},
        {"m/0'/1/2'", "cbce0d719ecf7431d88e6a89fa1483e02e35092af60c042b1df2ff59fa424dca"},
        {"m/0'/1/2'/2", "0f479245fb19a38a1954c5c7c0ebab2f9bdfd96a17563ef28a6a4b1a2a764ef4"},
        {"m/0'/1/2'/2/1000000000", "471b76e389e528d6de6d816857e012c5455051cad6660850e58372a6c3e6e7c8"},
    };
    for (const auto& node : nodes) {
        // value() fails the test if a table path does not parse.
        auto signer = derive_signer(seed.span(), parse_derivation_path(node.path).value());
        ASSERT_TRUE(signer.has_value()) << node.path;
        EXPECT_EQ(to_hex(signer->secret()), node.key) << node.path;
    }
}

// Phrases go to seeds with an empty passphrase. Indices 0 and 1 under the same account path must
// give different addresses.
TEST(HdKey, GivesTheKnownEthereumAddressesForReferencePhrases) {
    struct {
        std::string phrase;
        const char* path;
        const char* address;
    } cases[] = {
        {repeat_words("abandon", 11, "about"), "m/44'/60'/0'/0/0", "0x9858EfFD232B4033E47d90003D41EC34EcaEda94"},
        {repeat_words("abandon", 11, "about"), "m/44'/60'/0'/0/1", "0x6Fac4D18c912343BF86fa7049364Dd4E424Ab9C0"},
        {repeat_words("test", 11, "junk"), "m/44'/60'/0'/0/0", "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266"},
    };
    for (const auto& c : cases) {
        SecureBytes seed = mnemonic_to_seed(c.phrase, "");
        auto signer = derive_signer(seed.span(), parse_derivation_path(c.path).value());
        ASSERT_TRUE(signer.has_value());
        EXPECT_EQ(signer->address().checksummed(), c.address) << c.path;
    }
}

}  // namespace
}  // namespace talvo::wallet

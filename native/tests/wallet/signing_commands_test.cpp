// Signing through the dispatcher: the hash argument's forms, determinism, and signatures that
// recover to the wallet's own address.
#include <gtest/gtest.h>

#include "recover_address.h"
#include "wallet/hex.h"
#include "wallet/personal_message.h"
#include "wallet_runner.h"

namespace talvo {
namespace {

// Fixed 32-byte digest as 64 lowercase hex digits with no prefix; the prefixed forms in the table
// below are built from it.
const std::string digest_hex = "a0dc65ffca799873cbea0ac274015b9526505daaaed385155425f7337704883e";
// Exact text for any command refused on a locked wallet, including the "error: " prefix that
// answer_text adds.
const std::string locked = "error: Wallet is locked. Please unlock first.";

class Signing : public ::testing::Test {
protected:
    // Importing the fixed key under password "pw" must answer with its matching address, and it
    // also leaves the wallet unlocked for the signing commands.
    void unlock_known_key() {
        ASSERT_EQ(app.answer_text("wallet_import_private_key",
                                  {{"keyHex", "0x0123456789012345678901234567890123456789012345678901234567890123"}, {"password", "pw"}}),
                  Json("0x14791697260E4c9A71f18484C9f997B308e59325").dump());
    }
    // Gives the JSON-dumped value or the "error: " text, so successes and failures compare as one
    // string.
    std::string sign_hash(const std::string& hash_hex) { return app.answer_text("wallet_sign_hash", {{"hashHex", hash_hex}}); }

    testing::TempDir temporary;
    // Declared after temporary so the directory exists before the runner is built over its path;
    // each test starts from a fresh, locked wallet with an empty fake keychain.
    testing::WalletRunner app{temporary.path(), std::make_shared<testing::KeychainContents>()};
};

// Text that is not hex still gets the locked error, so the lock check runs before the hash
// argument is parsed.
TEST_F(Signing, ALockedWalletAnswersLockedBeforeLookingAtTheArguments) {
    EXPECT_EQ(sign_hash("not hex at all"), locked);
    EXPECT_EQ(sign_hash(digest_hex), locked);
    EXPECT_EQ(app.answer_text("wallet_sign_message", {{"message", "hi"}}), locked);
}

TEST_F(Signing, HashTextIsReadAfterEveryLeadingPrefix) {
    unlock_known_key();
    // The unprefixed form is the reference answer; asserting it is not an error keeps the table
    // from passing on matching errors.
    const std::string expected = sign_hash(digest_hex);
    ASSERT_EQ(expected.rfind("error", 0), std::string::npos) << expected;
    // Repeated "0x" prefixes are all stripped and digits are case-insensitive, but "0X" is not a
    // prefix, so its X fails at position 1. With 63 digits the odd count is reported before
    // length; 62, 66 or zero digits fail only on length.
    struct {
        std::string hash_hex;
        std::string answer;
    } cases[] = {
        {"0x" + digest_hex, expected},
        {"0x0x" + digest_hex, expected},
        {"0x" + std::string(digest_hex).replace(0, 10, "A0DC65FFCA"), expected},
        {"0X" + digest_hex, "error: Invalid hash hex: Invalid character 'X' at position 1"},
        {"0x" + digest_hex.substr(1), "error: Invalid hash hex: Odd number of digits"},
        {"0x" + digest_hex.substr(2), "error: Hash must be exactly 32 bytes"},
        {"0x" + digest_hex + "00", "error: Hash must be exactly 32 bytes"},
        {"0x", "error: Hash must be exactly 32 bytes"},
        {"", "error: Hash must be exactly 32 bytes"},
    };
    for (const auto& c : cases) EXPECT_EQ(sign_hash(c.hash_hex), c.answer) << c.hash_hex;
}

TEST_F(Signing, HashSignaturesAreDeterministicLowSAndRecoverToTheWalletAddress) {
    unlock_known_key();
    auto first = app.call("wallet_sign_hash", {{"hashHex", digest_hex}});
    ASSERT_TRUE(first.has_value()) << first.error();
    // A second signature of the same digest must be identical, so signing is deterministic.
    EXPECT_EQ(*app.call("wallet_sign_hash", {{"hashHex", digest_hex}}), *first);

    const Json& signature = *first;
    // Checks which key comes first in the answer object, not only that the key is present.
    ASSERT_EQ(signature.begin().key(), "v");
    ASSERT_TRUE(signature["v"] == 0 || signature["v"] == 1) << signature;
    std::string r = signature["r"], s = signature["s"];
    // 66 characters is "0x" plus 64 hex digits, one 32-byte value each.
    ASSERT_EQ(r.size(), 66u);
    ASSERT_EQ(s.size(), 66u);
    // Low s: below half the group order, whose first byte is 0x7f.
    EXPECT_LE(s.substr(2, 2), "7f");

    auto digest = wallet::decode_hex(digest_hex).value();
    // Recovery takes raw bytes: r followed by s, 64 bytes, with both prefixes dropped.
    auto r_and_s = wallet::decode_hex(r.substr(2) + s.substr(2)).value();
    EXPECT_EQ(testing::recover_address(digest.span(), r_and_s.span(), signature["v"].get<int>()),
              app.call("wallet_get_address")->get<std::string>());
}

TEST_F(Signing, MessageSignaturesRecoverToTheWalletAddress) {
    unlock_known_key();
    for (const std::string message : {"", "Hello World", "Grüße\nzwei Zeilen"}) {
        auto answer = app.call("wallet_sign_message", {{"message", message}});
        ASSERT_TRUE(answer.has_value()) << answer.error();
        std::string signature = *answer;
        // 132 = "0x" + 64 digits of r + 64 of s + 2 of v, where v is 0x1b or 0x1c, mapped back
        // below to recovery id 0 or 1.
        ASSERT_EQ(signature.size(), 132u);
        std::string v = signature.substr(130);
        ASSERT_TRUE(v == "1b" || v == "1c") << signature;

        // Recovery runs on the personal-message hash of the text, not on the raw message.
        wallet::Digest32 digest = wallet::personal_message_hash(message);
        auto r_and_s = wallet::decode_hex(signature.substr(2, 128)).value();
        EXPECT_EQ(testing::recover_address(digest, r_and_s.span(), v == "1b" ? 0 : 1), "0x14791697260E4c9A71f18484C9f997B308e59325");
    }
    // Determinism makes it possible to pin one exact signature for "Hello World".
    EXPECT_EQ(app.answer_text("wallet_sign_message", {{"message", "Hello World"}}),
              Json("0xe0ed34fbbe927a58267ce2e8067a611c69869e20e731bc99187a8bc97058664c16de07f7660f06ce0985d1d8e063726783033fda59b307897f26a21392d62b3a1c")
                  .dump());
}

}  // namespace
}  // namespace talvo

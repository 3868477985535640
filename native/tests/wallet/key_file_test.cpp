// The key file on disk: sealing, opening, the fixed texts, and durable replacement.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "wallet/base64.h"
#include "wallet/key_file.h"
#include "wallet/wallet_messages.h"
#include "file_size_limit.h"
#include "wallet_runner.h"

namespace talvo::wallet {
namespace {

// The key text every test seals and expects back. Opened keys are compared with its text view, so
// a round trip must return the same spelling, including the leading 0x.
const SecureString key_text("0xac0974bec39a17e36ba4a6b4d238ff944bacb478cbed5efcae784d7bf4f2ff80");

// Each test gets its own temporary directory. The recording host is rooted at a data directory
// inside it, so no key file carries over from one test to the next.
class KeyFile : public ::testing::Test {
protected:
    std::filesystem::path data_dir() const { return temporary.path() / "data" / "gg.talvo.test"; }
    std::filesystem::path path() const { return data_dir() / "wallet-encrypted.json"; }

    std::string read_text() const {
        std::ifstream file(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void write_text(const std::string& text) const {
        std::filesystem::create_directories(data_dir());
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << text;
    }
    // The opened key text, or the error text.
    std::string open_with(std::string_view password) const {
        // The loader reads the key file through the host. Success and failure both come back as a
        // single string, so one EXPECT_EQ can check either a key or an error text.
        auto signer = load_and_decrypt_signer(host, SecureString(password));
        return signer ? std::string(signer_key_hex(*signer).view()) : signer.error();
    }
    // Seals the text without touching disk, so a test can choose the file's contents. value()
    // throws if sealing fails, which fails the test.
    std::string seal(const SecureString& plaintext, std::string_view password) const {
        return seal_key_text(plaintext, SecureString(password)).value();
    }

    testing::TempDir temporary;
    testing::RecordingHost host{data_dir()};
};

// Takes a string member and decodes it from base64. value() throws on text that is not base64, so
// a malformed field fails the test instead of reporting a size.
std::size_t decoded_size(const Json& blob, const char* member) { return decode_base64(blob[member].get<std::string>()).value().size(); }

TEST_F(KeyFile, RoundTripsThroughAPrivateFileOfTheFixedLayout) {
    ASSERT_TRUE(save_encrypted_key(host, key_text, SecureString("hunter2")).has_value());
    EXPECT_EQ(open_with("hunter2"), key_text.view());

    std::string text = read_text();
    Json blob = Json::parse(text);
    // Exactly three members. The first two are checked by position as salt and nonce, which leaves
    // ciphertext as the third.
    ASSERT_EQ(blob.size(), 3u);
    EXPECT_EQ(blob.begin().key(), "salt");
    EXPECT_EQ(std::next(blob.begin()).key(), "nonce");
    EXPECT_EQ(decoded_size(blob, "salt"), 32u);
    EXPECT_EQ(decoded_size(blob, "nonce"), 12u);
    // 82 bytes is the 66-character key text ("0x" plus 64 hex digits) plus 16 more bytes.
    EXPECT_EQ(decoded_size(blob, "ciphertext"), 82u);
    // dump() with no indent is the compact form. Equality with the file proves the file has no
    // extra whitespace and no trailing newline.
    EXPECT_EQ(text, blob.dump()) << "compact, no trailing newline";

    struct stat info;
    ASSERT_EQ(::stat(path().c_str(), &info), 0);
    // Only the permission bits are compared: the file must be owner read/write only, and the
    // directory owner-only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(data_dir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(KeyFile, SealsTheSameKeyDifferentlyEachTime) {
    std::string first = seal(key_text, "pw");
    std::string second = seal(key_text, "pw");
    // Each seal draws a new salt and nonce. The loop still opens both texts with the same
    // password.
    EXPECT_NE(Json::parse(first)["salt"], Json::parse(second)["salt"]);
    EXPECT_NE(Json::parse(first)["nonce"], Json::parse(second)["nonce"]);
    for (const std::string& text : {first, second}) {
        write_text(text);
        EXPECT_EQ(open_with("pw"), key_text.view());
    }
}

TEST_F(KeyFile, AcceptsTheEmptyPasswordLikeAnyOther) {
    write_text(seal(key_text, ""));
    EXPECT_EQ(open_with(""), key_text.view());
    // A single space is a different password from the empty one and is not trimmed.
    EXPECT_EQ(open_with(" "), incorrect_password_message);
}

TEST_F(KeyFile, AnswersTheFixedTextForEachKindOfBadFile) {
    const Json good = Json::parse(seal(key_text, "pw"));
    auto with = [&](std::initializer_list<std::pair<const char*, Json>> members) {
        Json changed = good;
        for (const auto& [name, value] : members) changed[name] = value;
        return changed.dump();
    };
    std::vector<std::uint8_t> sealed = decode_base64(good["ciphertext"].get<std::string>()).value();
    // Flips the lowest bit of the sixth ciphertext byte. The table expects the same text a wrong
    // password gives.
    sealed[5] ^= 0x01;
    // A four-byte salt makes the key derivation fail with its own text, so a nonce of the wrong
    // size paired with it shows that the nonce is checked before any derivation runs.
    const std::string short_salt = encode_base64(std::vector<std::uint8_t>(4, 7));
    // Builds a base64 nonce of any length from repeated 1 bytes, used for 11 and 13 bytes, one on
    // each side of the 12 that a good file has.
    auto nonce_of = [](std::size_t size) { return encode_base64(std::vector<std::uint8_t>(size, 1)); };
    // The salt's last base64 digit carries two unused bits; setting one gives a text that a lax
    // decoder would read as the same salt.
    std::string lax_salt = good["salt"];
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // A 32-byte salt encodes as 43 digits plus one '=' pad, 44 characters in all, so size() - 2 is
    // the last real digit. That digit encodes 18 bits for the final 16.
    char& last_digit = lax_salt[lax_salt.size() - 2];
    // A canonical encoding leaves the unused bits zero, so OR-ing the digit's index with 1 always
    // changes it. For example, 'A' at index 0 becomes 'B'.
    last_digit = digits[digits.find(last_digit) | 1];

    struct {
        const char* name;
        std::string file;
        const char* password;
        std::string expected;
    } cases[] = {
        {"wrong password", good.dump(), "pW", incorrect_password_message},
        {"one flipped ciphertext bit", with({{"ciphertext", encode_base64(sealed)}}), "pw", incorrect_password_message},
        {"11-byte nonce", with({{"salt", short_salt}, {"nonce", nonce_of(11)}}), "pw", corrupted_wallet_message},
        {"13-byte nonce", with({{"salt", short_salt}, {"nonce", nonce_of(13)}}), "pw", corrupted_wallet_message},
        {"salt too short for the derivation", with({{"salt", short_salt}}), "pw", "Salt is too short"},
        {"salt not canonical base64", with({{"salt", lax_salt}}), "pw", corrupted_wallet_message},
        {"member not a string", with({{"salt", 5}}), "pw", corrupted_wallet_message},
        {"empty file", "", "pw", corrupted_wallet_message},
        {"not JSON", "wallet", "pw", corrupted_wallet_message},
        {"invalid UTF-8", "{\"salt\":\"\xff\"}", "pw", no_wallet_message},
        {"extra member", with({{"version", 1}}), "pw", std::string(key_text.view())},
    };
    // Every case overwrites the same path, so no case depends on the one before.
    for (const auto& c : cases) {
        write_text(c.file);
        EXPECT_EQ(open_with(c.password), c.expected) << c.name;
    }
}

// Nothing has been written, so neither the file nor the data directory exists.
TEST_F(KeyFile, ReportsAMissingFileAsNoWallet) { EXPECT_EQ(open_with("pw"), no_wallet_message); }

TEST_F(KeyFile, PassesOnWhatTheKeyParserSaysAboutAnOpenedText) {
    // A validly sealed file holding a short key text: the parser's own message is answered
    // verbatim.
    write_text(seal(SecureString("0x1234"), "pw"));
    EXPECT_EQ(open_with("pw"), "expected 32 bytes, got 2");
    write_text(seal(SecureString("\xc3\x28"), "pw"));
    // A plaintext that is not a key text at all is reported as corruption rather than passed on.
    EXPECT_EQ(open_with("pw"), corrupted_wallet_message);
}

TEST_F(KeyFile, AWriteThatFailsMidwayLeavesTheOldFileIntact) {
    ASSERT_TRUE(save_encrypted_key(host, key_text, SecureString("old")).has_value());
    std::string before = read_text();

    auto saved_again = [&] {
        // While this object lives, writes are capped well below the size of a new file, so the
        // second save fails partway through.
        testing::ScopedFileSizeLimit limit(100);  // the file is about 200 bytes
        return save_encrypted_key(host, key_text, SecureString("new"));
    }();

    ASSERT_FALSE(saved_again.has_value());
    EXPECT_EQ(saved_again.error(), "File too large");
    // The old bytes are untouched and the directory holds one entry. So the failed write went to
    // another file, which was then removed.
    EXPECT_EQ(read_text(), before);
    EXPECT_EQ(open_with("old"), key_text.view());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data_dir()), {}), 1) << "no temporary file left behind";
}

}  // namespace
}  // namespace talvo::wallet

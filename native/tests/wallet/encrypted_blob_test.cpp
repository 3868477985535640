// The key file's JSON: the one written form and the forms accepted on reading.
#include <gtest/gtest.h>

#include "wallet/base64.h"
#include "wallet/encrypted_blob.h"

namespace talvo::wallet {
namespace {

TEST(EncryptedBlob, WritesCompactJsonInTheFixedOrder) {
    EncryptedBlob blob{"c2FsdA==", "bm9uY2U=", "Y2lwaGVy"};
    EXPECT_EQ(blob.to_json_text(), R"({"salt":"c2FsdA==","nonce":"bm9uY2U=","ciphertext":"Y2lwaGVy"})");
}

TEST(EncryptedBlob, ReadsTheAcceptedFormsAndRefusesTheRest) {
    struct {
        const char* name;
        const char* text;
        bool accepted;
    } cases[] = {
        {"written form", R"({"salt":"s","nonce":"n","ciphertext":"c"})", true},
        {"any order, spaces, newline after", "{ \"ciphertext\": \"c\", \"nonce\": \"n\", \"salt\": \"s\" }\n", true},
        {"extra member of any type", R"({"version":[1,{"x":null}],"salt":"s","nonce":"n","ciphertext":"c"})", true},
        {"array of three strings", R"(["s","n","c"])", true},
        {"member missing", R"({"salt":"s","nonce":"n"})", false},
        {"member not a string", R"({"salt":"s","nonce":12,"ciphertext":"c"})", false},
        {"duplicate member", R"({"salt":"s","nonce":"n","ciphertext":"c","salt":"s"})", false},
        {"text after the object", R"({"salt":"s","nonce":"n","ciphertext":"c"}x)", false},
        {"second object after the first", R"({"salt":"s","nonce":"n","ciphertext":"c"} {})", false},
        {"array of two", R"(["s","n"])", false},
        {"array of four", R"(["s","n","c","d"])", false},
        {"empty", "", false},
        {"not JSON", "salt=s", false},
    };
    for (const auto& c : cases) {
        auto blob = EncryptedBlob::from_json_text(c.text);
        EXPECT_EQ(blob.has_value(), c.accepted) << c.name;
        if (blob) {
            EXPECT_EQ(blob->salt, "s") << c.name;
            EXPECT_EQ(blob->nonce, "n") << c.name;
            EXPECT_EQ(blob->ciphertext, "c") << c.name;
        }
    }
}

TEST(Base64, RoundTripsAndRefusesNonCanonicalText) {
    std::vector<std::uint8_t> bytes;
    for (int length = 0; length < 7; ++length) {
        std::string text = encode_base64(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(decode_base64(text).value(), bytes);
        bytes.push_back(static_cast<std::uint8_t>(0xfb + length));
    }
    EXPECT_EQ(encode_base64(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
    for (const char* bad : {"Zg", "Zg=", "Zh==", "Zm9=", "Zg==Zg==", "Z===", "Zm 9v", "Zm9v\n", "Zm-v", "=Zm9"})
        EXPECT_FALSE(decode_base64(bad).has_value()) << bad;
}

}  // namespace
}  // namespace talvo::wallet

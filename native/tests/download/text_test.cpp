#include <gtest/gtest.h>

#include "download/text.h"

namespace talvo::download {
namespace {

TEST(LossyUtf8, KeepsValidTextAndReplacesEachInvalidSequenceOnce) {
    EXPECT_EQ(lossy_utf8("games/Spiel \xC3\xBC"), "games/Spiel \xC3\xBC");
    EXPECT_EQ(lossy_utf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    // A truncated three-byte sequence is one replacement, not two.
    EXPECT_EQ(lossy_utf8("a\xE2\x82" "b"), "a\xEF\xBF\xBD" "b");
    // An encoded surrogate is not UTF-8.
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));
    EXPECT_TRUE(is_valid_utf8("\xF0\x9F\x8E\xAE"));
}

TEST(Blank, MeansEmptyOrOnlyUnicodeWhiteSpace) {
    EXPECT_TRUE(is_blank(""));
    EXPECT_TRUE(is_blank("   "));
    EXPECT_TRUE(is_blank("\t\n\xC2\xA0\xE3\x80\x80"));  // no-break and ideographic spaces
    EXPECT_FALSE(is_blank(" a "));
    EXPECT_FALSE(is_blank("\xE2\x80\x8B"));  // a zero-width space is not white space
}

}  // namespace
}  // namespace talvo::download

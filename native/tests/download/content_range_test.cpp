/*
 * Table tests for the two Content-Range parsers: parse_content_range_total reads the number after
 * the slash and parse_content_range_start the number before the dash, each answering std::nullopt
 * when that part is absent, malformed or beyond 64 bits.
 */
#include <gtest/gtest.h>

#include "download/content_range.h"

namespace talvo::download {
namespace {

// One row of either table; in the start table, total holds the expected first position.
struct RangeCase {
    const char* header;
    std::optional<std::uint64_t> total;
};

class ContentRangeTotal : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ContentRangeTotal, ReadsTheCompleteLength) { EXPECT_EQ(parse_content_range_total(GetParam().header), GetParam().total); }

// Spaces around the total and a leading plus are accepted, and a bare number is read as the total;
// 18446744073709551615 is the largest 64-bit value and one more overflows.
INSTANTIATE_TEST_SUITE_P(Table, ContentRangeTotal,
                         ::testing::Values(RangeCase{"bytes 100-999/1000", 1000}, RangeCase{"bytes 0-0/ 42 ", 42},
                                           RangeCase{"bytes 5-9/+10", 10}, RangeCase{"1234", 1234},
                                           RangeCase{"bytes 100-999/*", std::nullopt}, RangeCase{"bytes 1-2/", std::nullopt},
                                           RangeCase{"bytes 1-2/+", std::nullopt}, RangeCase{"bytes 1-2/-5", std::nullopt},
                                           RangeCase{"bytes 1-2/12a", std::nullopt},
                                           RangeCase{"bytes 0-1/18446744073709551615", 18446744073709551615ull},
                                           RangeCase{"bytes 0-1/18446744073709551616", std::nullopt}));

class ContentRangeStart : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ContentRangeStart, ReadsTheFirstPosition) { EXPECT_EQ(parse_content_range_start(GetParam().header), GetParam().total); }

// A leading space is tolerated, but an unsatisfied range, a missing start, another unit or no dash
// gives no start.
INSTANTIATE_TEST_SUITE_P(Table, ContentRangeStart,
                         ::testing::Values(RangeCase{"bytes 100-999/1000", 100}, RangeCase{" bytes  0-0/*", 0},
                                           RangeCase{"bytes */1000", std::nullopt}, RangeCase{"bytes -5/10", std::nullopt},
                                           RangeCase{"items 1-2/3", std::nullopt}, RangeCase{"bytes 12", std::nullopt},
                                           RangeCase{"bytes 18446744073709551616-1/2", std::nullopt}));

}  // namespace
}  // namespace talvo::download

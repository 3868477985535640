/*
 * Tests how Arguments reads typed values from a command's JSON arguments and how it words each
 * failure. Every table case names the reader to call, the argument text and either the expected
 * value as JSON text or the exact error, which leads with the argument key and the command name.
 * The cases show that null counts as missing for a required string and as absent for an optional
 * one, that keys are case-sensitive, that extra members are ignored, and that a u32 takes integers
 * from 0 to 4294967295 only.
 */
#include <gtest/gtest.h>

#include "bridge/arguments.h"
#include "support/recording_host.h"

namespace talvo {
namespace {

struct ConversionCase {
    const char* name;
    const char* args;
    enum Reader { String, OptionalString, U32 } reader;
    std::string expected;  // the value as JSON text, or the error text
};

// Turns any reader's result into one comparable string: a value becomes its JSON dump or decimal
// text, an absent optional string the word null, and a failure its error text.
std::string read(const Arguments& args, ConversionCase::Reader reader) {
    switch (reader) {
    case ConversionCase::String: {
        auto value = args.string("path");
        return value ? Json(*value).dump() : value.error();
    }
    case ConversionCase::OptionalString: {
        auto value = args.optional_string("derivationPath");
        return value ? (*value ? Json(**value).dump() : "null") : value.error();
    }
    case ConversionCase::U32: {
        auto value = args.u32("page");
        return value ? std::to_string(*value) : value.error();
    }
    }
    // Reached by none of the three readers; it keeps the function returning a value on every path.
    return {};
}

class ArgumentConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ArgumentConversion, ReadsOrDescribesTheProblem) {
    const ConversionCase& c = GetParam();
    testing::RecordingHost host("/nonexistent");
    Arguments args("cmd_x", Json::parse(c.args), host);
    EXPECT_EQ(read(args, c.reader), c.expected);
}

// Shared lead of every u32 error, since those cases all read the key page.
const std::string type_lead = "invalid args `page` for command `cmd_x`: ";

// 4294967296 is one past the largest u32, so it is refused while 4294967295 reads back. The last
// argument names each generated test after its case's name field, such as string_present.
INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentConversion,
    ::testing::Values(
        ConversionCase{"string_present", R"({"path":"/a"})", ConversionCase::String, R"("/a")"},
        ConversionCase{"string_missing", R"({})", ConversionCase::String,
                       "invalid args `path` for command `cmd_x`: command cmd_x missing required key path"},
        ConversionCase{"string_null_is_missing", R"({"path":null})", ConversionCase::String,
                       "invalid args `path` for command `cmd_x`: command cmd_x missing required key path"},
        ConversionCase{"string_wrong_type", R"({"path":5})", ConversionCase::String,
                       "invalid args `path` for command `cmd_x`: invalid type: number, expected a string"},
        ConversionCase{"key_case_matters", R"({"Path":"/a"})", ConversionCase::String,
                       "invalid args `path` for command `cmd_x`: command cmd_x missing required key path"},
        ConversionCase{"extra_members_ignored", R"({"path":"/a","apiKey":"k"})", ConversionCase::String, R"("/a")"},
        ConversionCase{"optional_absent", R"({})", ConversionCase::OptionalString, "null"},
        ConversionCase{"optional_null", R"({"derivationPath":null})", ConversionCase::OptionalString, "null"},
        ConversionCase{"optional_value", R"({"derivationPath":"m/0"})", ConversionCase::OptionalString, R"("m/0")"},
        ConversionCase{"optional_wrong_type", R"({"derivationPath":7})", ConversionCase::OptionalString,
                       "invalid args `derivationPath` for command `cmd_x`: invalid type: number, expected a string"},
        ConversionCase{"u32_zero", R"({"page":0})", ConversionCase::U32, "0"},
        ConversionCase{"u32_max", R"({"page":4294967295})", ConversionCase::U32, "4294967295"},
        ConversionCase{"u32_overflow", R"({"page":4294967296})", ConversionCase::U32,
                       type_lead + "invalid value: integer `4294967296`, expected u32"},
        ConversionCase{"u32_negative", R"({"page":-1})", ConversionCase::U32,
                       type_lead + "invalid value: integer `-1`, expected u32"},
        ConversionCase{"u32_fraction", R"({"page":1.5})", ConversionCase::U32,
                       type_lead + "invalid type: floating point `1.5`, expected u32"},
        ConversionCase{"u32_string", R"({"page":"2"})", ConversionCase::U32,
                       type_lead + "invalid type: string, expected u32"},
        ConversionCase{"u32_missing", R"({})", ConversionCase::U32,
                       type_lead + "command cmd_x missing required key page"}),
    [](const auto& info) { return std::string(info.param.name); });

// A channel argument must be an object of the form {"__channel__": n}; a plain string under
// another key is refused with the usual key-and-command lead.
TEST(ArgumentConversion, ChannelNeedsTheChannelForm) {
    testing::RecordingHost host("/nonexistent");
    Arguments args("download_game", Json::parse(R"({"onProgress":{"__channel__":3},"other":"x"})"), host);
    EXPECT_TRUE(args.channel("onProgress").has_value());
    EXPECT_EQ(args.channel("other").error(),
              "invalid args `other` for command `download_game`: invalid type: string, expected a channel");
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

// Values built in C++ arrive as signed integers; a non-negative one is still a valid u32.
TEST(ArgumentConversion, AcceptsNonNegativeSignedIntegers) {
    testing::RecordingHost host("/nonexistent");
    EXPECT_EQ(Arguments("cmd_x", Json{{"page", 2}}, host).u32("page").value(), 2u);
    // A negative value built the same way is still refused.
    EXPECT_FALSE(Arguments("cmd_x", Json{{"page", -2}}, host).u32("page").has_value());
}

}  // namespace
}  // namespace talvo

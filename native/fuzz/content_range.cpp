// Content-Range values as any server may send them: both readers answer a number or nothing, and
// a start they read is one the text states in decimal.
#include <cstdint>
#include <string>
#include <string_view>

#include "download/content_range.h"

using namespace talvo::download;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view value(reinterpret_cast<const char*>(data), size);
    (void)parse_content_range_total(value);
    auto start = parse_content_range_start(value);
    if (start && value.find(std::to_string(*start)) == std::string_view::npos) __builtin_trap();
    return 0;
}

// The update endpoint's answer as any server may send it: nothing, an update or an error text,
// and an update offered is always newer than the running version. The version order itself must
// be antisymmetric for any two texts.
#include <cstdint>
#include <string_view>

#include "services/updater/update_manifest.h"
#include "services/updater/version_order.h"

using namespace talvo::updater;

namespace {

constexpr std::string_view running = "0.1.5";

void check_order(std::string_view text) {
    // Two versions from one input: split at the first newline.
    std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return;
    auto a = Version::parse(text.substr(0, newline));
    auto b = Version::parse(text.substr(newline + 1));
    if (a && b && (compare(*a, *b) > 0) != (compare(*b, *a) < 0)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    check_order(body);
    auto answer = read_update_answer(body, running, "linux-x86_64");
    if (!answer) {
        if (answer.error().empty()) __builtin_trap();
        return 0;
    }
    if (*answer) {
        auto offered = Version::parse((*answer)->version);
        if (!offered || compare(*offered, *Version::parse(running)) <= 0) __builtin_trap();
    }
    return 0;
}

#pragma once
// Reads a command's parameters from the page's argument object. Each reader answers the value or
// the conversion error text the page sees:
//   invalid args `<key>` for command `<command>`: <description>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/channel.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo {

class HostContext;

class Arguments {
public:
    Arguments(std::string command, Json object, HostContext& host);

    [[nodiscard]] Result<std::string> string(std::string_view key) const;
    // A string, or null/absent for "no value".
    [[nodiscard]] Result<std::optional<std::string>> optional_string(std::string_view key) const;
    // A whole number from 0 to 4 294 967 295.
    [[nodiscard]] Result<std::uint32_t> u32(std::string_view key) const;
    [[nodiscard]] Result<bool> boolean(std::string_view key) const;
    [[nodiscard]] Result<std::optional<bool>> optional_boolean(std::string_view key) const;
    [[nodiscard]] Result<std::uint64_t> u64(std::string_view key) const;
    [[nodiscard]] Result<std::optional<std::uint64_t>> optional_u64(std::string_view key) const;
    [[nodiscard]] Result<ChannelPtr> channel(std::string_view key) const;
    // Absent members read as null.
    [[nodiscard]] const Json& raw(std::string_view key) const;

    const std::string& command() const { return command_; }

private:
    std::unexpected<std::string> invalid(std::string_view key, std::string_view description) const;
    std::unexpected<std::string> missing(std::string_view key) const;
    const Json* find(std::string_view key) const;

    std::string command_;
    Json object_;
    HostContext& host_;
};

}  // namespace talvo

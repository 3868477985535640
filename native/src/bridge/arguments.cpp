/*
 * Reads typed values from a command's JSON arguments and turns every mismatch into an error text
 * naming the key and the command. Each reader looks the key up with find and treats an absent key
 * and null alike. It then returns the value or goes through invalid, which builds the message and
 * hands it to fail; missing builds on invalid. A channel is the one value that asks the host,
 * through open_channel, to turn JSON into a live object.
 */
#include "bridge/arguments.h"

#include <cmath>
#include <limits>

#include "bridge/host_context.h"

namespace talvo {

namespace {

// A static null so that raw can return a reference even for keys that are absent.
const Json null_json = nullptr;

std::string type_description(const Json& value, std::string_view expected) {
    return std::string("invalid type: ") + value.type_name() + ", expected " + std::string(expected);
}

}  // namespace

// The value need not be an object. For any other JSON type, find returns null, so every key reads
// as absent.
Arguments::Arguments(std::string command, Json object, HostContext& host)
    : command_(std::move(command)), object_(std::move(object)), host_(host) {}

const Json* Arguments::find(std::string_view key) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

// Absent keys and explicit nulls both come back as null, so callers cannot tell them apart.
const Json& Arguments::raw(std::string_view key) const {
    const Json* value = find(key);
    return value ? *value : null_json;
}

// For key "id" and command "x" this gives "invalid args `id` for command `x`: " followed by the
// description.
std::unexpected<std::string> Arguments::invalid(std::string_view key, std::string_view description) const {
    return fail("invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + std::string(description));
}

// The key and command appear twice, for example "invalid args `id` for command `x`: command x
// missing required key id".
std::unexpected<std::string> Arguments::missing(std::string_view key) const {
    return invalid(key, "command " + command_ + " missing required key " + std::string(key));
}

Result<std::string> Arguments::string(std::string_view key) const {
    const Json* value = find(key);
    if (!value || value->is_null()) return missing(key);
    if (!value->is_string()) return invalid(key, type_description(*value, "a string"));
    return value->get<std::string>();
}

Result<std::optional<std::string>> Arguments::optional_string(std::string_view key) const {
    const Json* value = find(key);
    if (!value || value->is_null()) return std::optional<std::string>{};
    if (!value->is_string()) return invalid(key, type_description(*value, "a string"));
    return std::optional<std::string>(value->get<std::string>());
}

Result<std::uint32_t> Arguments::u32(std::string_view key) const {
    const Json* value = find(key);
    if (!value || value->is_null()) return missing(key);
    // Negative integers are refused before the unsigned read, so a value such as -1 never wraps to
    // a huge u32 candidate.
    if (value->is_number_integer() && value->get<std::int64_t>() >= 0) {
        auto number = value->get<std::uint64_t>();
        // For example, 4294967296 exceeds the largest u32 and is refused with that number in the
        // message.
        if (number > std::numeric_limits<std::uint32_t>::max())
            return invalid(key, "invalid value: integer `" + std::to_string(number) + "`, expected u32");
        return static_cast<std::uint32_t>(number);
    }
    if (value->is_number_integer())
        return invalid(key, "invalid value: integer `" + value->dump() + "`, expected u32");
    // Floats are refused even when whole, so 1.0 fails where 1 passes.
    if (value->is_number_float()) return invalid(key, "invalid type: floating point `" + value->dump() + "`, expected u32");
    return invalid(key, type_description(*value, "u32"));
}

Result<bool> Arguments::boolean(std::string_view key) const {
    const Json* value = find(key);
    if (!value || value->is_null()) return missing(key);
    if (!value->is_boolean()) return invalid(key, type_description(*value, "a boolean"));
    return value->get<bool>();
}

Result<std::optional<bool>> Arguments::optional_boolean(std::string_view key) const {
    const Json* value = find(key);
    if (!value || value->is_null()) return std::optional<bool>{};
    if (!value->is_boolean()) return invalid(key, type_description(*value, "a boolean"));
    return std::optional<bool>(value->get<bool>());
}

Result<std::optional<std::uint64_t>> Arguments::optional_u64(std::string_view key) const {
    const Json* value = find(key);
    if (!value || value->is_null()) return std::optional<std::uint64_t>{};
    // Numbers stored as unsigned are taken as they are; signed ones pass only when non-negative. A
    // negative value gets the same type message as a string would.
    if (!value->is_number_integer() || (!value->is_number_unsigned() && value->get<std::int64_t>() < 0))
        return invalid(key, type_description(*value, "u64"));
    return std::optional<std::uint64_t>(value->get<std::uint64_t>());
}

Result<std::uint64_t> Arguments::u64(std::string_view key) const {
    // An invalid value keeps optional_u64's error. Only absence or null becomes a missing-key
    // error.
    std::optional<std::uint64_t> value = TRY(optional_u64(key));
    if (!value) return missing(key);
    return *value;
}

Result<ChannelPtr> Arguments::channel(std::string_view key) const {
    const Json* value = find(key);
    if (!value || value->is_null()) return missing(key);
    // The host opens a channel only for a present, non-null value. A host that returns nullptr
    // turns the value into an "expected a channel" type error.
    ChannelPtr channel = host_.open_channel(key, *value);
    if (!channel) return invalid(key, type_description(*value, "a channel"));
    return channel;
}

}  // namespace talvo

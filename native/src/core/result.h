#pragma once
// Fallible functions answer Result<T>: the value, or the error text the page will see.
#include <expected>
#include <string>

namespace talvo {

template <typename T>
using Result = std::expected<T, std::string>;

inline std::unexpected<std::string> fail(std::string message) { return std::unexpected(std::move(message)); }

}  // namespace talvo

// Propagates the error of a Result-returning expression; yields its value otherwise.
#define TRY(expression)                                                 \
    ({                                                                  \
        auto _try_result = (expression);                                \
        if (!_try_result) return std::unexpected(std::move(_try_result).error()); \
        std::move(_try_result).value();                                 \
    })

// Same as TRY for Result<void>.
#define TRY_VOID(expression)                                            \
    do {                                                                \
        auto _try_result = (expression);                                \
        if (!_try_result) return std::unexpected(std::move(_try_result).error()); \
    } while (0)

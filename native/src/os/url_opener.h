#pragma once
// Hands addresses and files to the desktop: the system's default handler and the file manager.
#include <filesystem>
#include <memory>
#include <string>

#include "core/result.h"

namespace talvo::os {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens an address with the handler the desktop has for its scheme; no command line is built.
    [[nodiscard]] virtual Result<void> open_url(const std::string& url) = 0;
    // Shows an existing file or folder selected in the file manager (or its folder, if the file
    // manager cannot select items).
    [[nodiscard]] virtual Result<void> reveal(const std::filesystem::path& path) = 0;
};

std::shared_ptr<UrlOpener> make_system_url_opener();

}  // namespace talvo::os

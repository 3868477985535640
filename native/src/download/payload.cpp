#include "download/payload.h"

#include "download/text.h"

namespace talvo::download {

namespace {
std::string_view without_query(std::string_view url) { return url.substr(0, url.find('?')); }
}  // namespace

PayloadKind payload_kind(std::string_view url) {
    // Only ASCII letters lower-case to "z", "i" and "p", so ASCII lower-casing decides the same
    // suffix as full Unicode lower-casing would.
    return ascii_lower(without_query(url)).ends_with(".zip") ? PayloadKind::ZipArchive : PayloadKind::SingleFile;
}

std::string single_file_name(std::string_view url) {
    std::string_view path = without_query(url);
    std::string_view name = path.substr(path.rfind('/') + 1);
    // "." and ".." would name the install directory or its parent, not a file in it.
    if (name.empty() || name == "." || name == "..") return "game.bin";
    return std::string(name);
}

}  // namespace talvo::download

#pragma once
// What a downloaded build is, decided from its address alone: a ZIP archive or a single file.
#include <string>
#include <string_view>

namespace talvo::download {

enum class PayloadKind { ZipArchive, SingleFile };

// The address cut at its first "?" and lower-cased ends with ".zip" (a "#" fragment is not cut).
PayloadKind payload_kind(std::string_view url);
// The text after the last "/" of the address cut at "?"; "game.bin" when that is empty, "." or "..".
std::string single_file_name(std::string_view url);

}  // namespace talvo::download

#pragma once
// What every pass over a ZIP archive shares: libarchive's reader on a file descriptor, its error
// texts, the entry names made safe to place below a folder, and the UTF-8 locale the reader needs.
#include <archive.h>
#include <locale.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/result.h"

namespace talvo::download {

inline constexpr std::string_view invalid_path = "Invalid file path";

// libarchive converts entry names to the calling thread's character set; in the "C" locale every
// non-ASCII name fails. UTF-8 for this thread only, for as long as the object lives.
class ThreadUtf8Locale {
public:
    ThreadUtf8Locale();
    ~ThreadUtf8Locale();
    ThreadUtf8Locale(const ThreadUtf8Locale&) = delete;
    ThreadUtf8Locale& operator=(const ThreadUtf8Locale&) = delete;

private:
    locale_t utf8_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

using ArchiveReader = std::unique_ptr<archive, decltype(&archive_read_free)>;

enum class ReaderKind { Seekable, Streaming };

// The seekable reader works from the central directory, with ZIP64 and the entries' attributes.
// Some writers leave a directory it does not recognise although every entry is sound; those are
// read front to back by the streaming reader, as bsdtar does. `block_size` is how much it reads at
// a time.
Result<std::pair<ArchiveReader, ReaderKind>> open_zip_reader(int fd, std::size_t block_size);

// The reader's last error as the page sees it.
std::string reader_error(archive* reader);

// The entry's name as components below the destination: absolute names and names that climb above
// it are refused; "." and empty components drop out, ".." removes the one before it.
Result<std::filesystem::path> enclosed_name(const char* name);

}  // namespace talvo::download

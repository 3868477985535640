/*
 * Opens libarchive on a file descriptor. It tries the seekable ZIP reader first and falls back to
 * the streaming reader only when the format is not recognised. reader_error turns libarchive's
 * texts into the ones the page shows. enclosed_name turns an entry name into a relative path that
 * cannot reach above the destination. ThreadUtf8Locale switches only the calling thread to C.UTF-8
 * while the object lives.
 */
#include "download/zip_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace talvo::download {

// When C.UTF-8 cannot be created, utf8_ is null, the thread keeps its locale, and the destructor
// does nothing.
ThreadUtf8Locale::ThreadUtf8Locale() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (utf8_) previous_ = uselocale(utf8_);
}

ThreadUtf8Locale::~ThreadUtf8Locale() {
    if (!utf8_) return;
    uselocale(previous_);
    freelocale(utf8_);
}

Result<std::pair<ArchiveReader, ReaderKind>> open_zip_reader(int fd, std::size_t block_size) {
    for (ReaderKind kind : {ReaderKind::Seekable, ReaderKind::Streaming}) {
        ArchiveReader reader(archive_read_new(), &archive_read_free);
        if (!reader) return fail(std::strerror(ENOMEM));
        if (kind == ReaderKind::Seekable) {
            archive_read_support_format_zip_seekable(reader.get());
        } else {
            archive_read_support_format_zip_streamable(reader.get());
        }
        // The seekable attempt may have moved the file offset, so each reader starts reading at
        // byte 0.
        if (::lseek(fd, 0, SEEK_SET) != 0) return fail(std::strerror(errno));
        if (archive_read_open_fd(reader.get(), fd, block_size) == ARCHIVE_OK) return std::pair{std::move(reader), kind};
        std::string error = reader_error(reader.get());
        // Only the seekable reader's "Unrecognized archive format" moves on to the streaming
        // reader; any other error, and any streaming failure, is returned as it is.
        if (kind == ReaderKind::Streaming || !error.starts_with("Unrecognized archive format")) return fail(error);
    }
    return fail("Unrecognized archive format");
}

std::string reader_error(archive* reader) {
    const char* text = archive_error_string(reader);
    // libarchive may leave no error text; the archive is then reported as damaged.
    std::string_view message = text ? text : "Damaged Zip archive";
    if (message.starts_with("Unsupported ZIP compression method")) return "Compression method not supported";
    return std::string(message);
}

Result<std::filesystem::path> enclosed_name(const char* name) {
    if (!name) return fail(std::string(invalid_path));
    std::string_view text(name);
    if (text.starts_with('/')) return fail(std::string(invalid_path));
    std::vector<std::string_view> parts;
    // Example: "a/./b//../c" pushes a and b, ".." pops b, then c is pushed, giving "a/c";
    // "a/../../x" fails at the second "..", because nothing is left to remove.
    while (!text.empty()) {
        std::size_t slash = text.find('/');
        std::string_view part = text.substr(0, slash);
        // With no slash left, the part is the rest of the text and everything is consumed;
        // otherwise the slash is skipped too.
        text.remove_prefix(slash == std::string_view::npos ? text.size() : slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return fail(std::string(invalid_path));
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    // A name that reduces to nothing, such as "" or "./", gives an empty relative path rather than
    // a failure.
    std::filesystem::path relative;
    for (std::string_view part : parts) relative /= part;
    return relative;
}

}  // namespace talvo::download

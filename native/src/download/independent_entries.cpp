/*
 * Reads every header of an archive once and says whether its entries can be unpacked in parallel,
 * counting entries and files. It answers nothing at the first unreadable header, link, encrypted
 * entry, other type, refused name, or name repeated after case folding. A second pass refuses any
 * file that another entry needs as a parent folder.
 */
#include "download/independent_entries.h"

#include <archive_entry.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "download/zip_reader.h"

namespace talvo::download {

namespace {

// File systems that ignore letter case would take two such names for one.
std::string folded(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

bool plain_file_or_folder(archive_entry* entry) {
    if (archive_entry_is_encrypted(entry) || archive_entry_hardlink(entry)) return false;
    switch (archive_entry_filetype(entry)) {
    case AE_IFDIR:
    case AE_IFREG:
    // Type 0, where no type is recorded, is accepted along with files and folders.
    case 0:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::optional<IndependentEntries> find_independent_entries(archive* reader) {
    IndependentEntries found{0, 0};
    std::unordered_set<std::string> names;
    std::unordered_set<std::string> files;
    std::vector<std::string> ordered;
    // The increment also runs on continue, so entries counts the skipped destination entry too.
    for (;; ++found.entries) {
        archive_entry* entry = nullptr;
        int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK || !plain_file_or_folder(entry)) return std::nullopt;
        auto relative = enclosed_name(archive_entry_pathname(entry));
        if (!relative) return std::nullopt;
        if (relative->empty()) continue;  // the destination itself
        std::string name = folded(relative->generic_string());
        if (!names.insert(name).second) return std::nullopt;
        if (archive_entry_filetype(entry) != AE_IFDIR) {
            files.insert(name);
            ++found.files;
        }
        ordered.push_back(std::move(name));
    }
    // Checks every prefix that ends before a slash: for "a/b/c" these are "a" and "a/b". If either
    // one is a file, that entry would need a folder there.
    for (const std::string& name : ordered)
        for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
            if (files.contains(name.substr(0, slash))) return std::nullopt;
    return found;
}

}  // namespace talvo::download

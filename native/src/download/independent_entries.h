#pragma once
// Whether an archive's entries can be unpacked side by side, in any order, with the same result as
// one after another: only plain files and folders, each name once, no file where another entry
// needs a folder, every name below the destination and every header readable. Anything else
// (links, which later entries may pass through, refused names or types, encrypted entries) is
// unpacked in order, so that the first failing entry and its error stay what they are.
#include <archive.h>

#include <cstddef>
#include <optional>

namespace talvo::download {

struct IndependentEntries {
    std::size_t entries;  // every header, the skipped ones included
    std::size_t files;
};

// Reads every header of a freshly opened reader; nothing when the entries must go in order.
std::optional<IndependentEntries> find_independent_entries(archive* reader);

}  // namespace talvo::download

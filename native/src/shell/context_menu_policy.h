#pragma once
// The web view's right-click menu offers a browser's entries too: back, forward, stop, reload, and
// opening or saving links and pictures in a new window. The window is the application, not a browser:
// reloading it drops what the page holds in memory (the download queue's view of a running download),
// and a second window or a saved page has no place in it. Editing, clipboard, spelling and media
// entries stay.
#include <cstddef>
#include <span>
#include <vector>

namespace talvo {

enum class MenuEntry { Kept, Dropped, Separator };

// The positions of the entries to show: dropped entries go, and so do separators left at either end
// or next to another one. No position at all means no menu.
inline std::vector<std::size_t> shown_menu_entries(std::span<const MenuEntry> entries) {
    std::vector<std::size_t> shown;
    bool separator_waiting = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == MenuEntry::Dropped) continue;
        if (entries[i] == MenuEntry::Separator) {
            separator_waiting = !shown.empty();
            continue;
        }
        if (separator_waiting) {
            // The separator shown is the last one before this entry.
            std::size_t separator = i;
            while (entries[separator] != MenuEntry::Separator) --separator;
            shown.push_back(separator);
            separator_waiting = false;
        }
        shown.push_back(i);
    }
    return shown;
}

}  // namespace talvo

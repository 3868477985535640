#include "shell/context_menu_policy.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

using enum MenuEntry;

TEST(ContextMenuPolicy, DropsBrowserEntriesAndTheSeparatorsTheyLeave) {
    struct Case {
        const char* name;
        std::vector<MenuEntry> entries;
        std::vector<std::size_t> shown;
    };
    for (const auto& [name, entries, shown] : {
             Case{"empty page: back, forward, stop, reload", {Dropped, Dropped, Dropped, Dropped}, {}},
             Case{"selected text on the page", {Kept, Separator, Dropped, Dropped}, {0}},
             Case{"a link", {Dropped, Dropped, Dropped, Kept}, {3}},
             Case{"a text field", {Kept, Kept, Kept, Kept, Separator, Kept, Separator, Kept}, {0, 1, 2, 3, 4, 5, 6, 7}},
             Case{"separators left next to each other", {Kept, Separator, Dropped, Separator, Kept}, {0, 3, 4}},
             Case{"leading and trailing separators", {Separator, Kept, Separator}, {1}},
             Case{"nothing", {}, {}},
         })
        EXPECT_EQ(shown_menu_entries(entries), shown) << name;
}

}  // namespace
}  // namespace talvo

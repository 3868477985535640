#pragma once
// Opens a path below a folder so that nothing can lead out of it: links are followed only while
// they stay below the folder, absolute link texts and ".." above it are refused, and so are the
// kernel's "magic" links (/proc/…/fd). The kernel does it with openat2 (RESOLVE_BENEATH); where
// that call is missing, the same rules are applied by walking the path one component at a time
// without ever letting the kernel follow a link.
#include <expected>
#include <string_view>

#include "download/unique_fd.h"

namespace talvo::download {

enum class BeneathResolver { Kernel, ComponentWalk };

// The kernel's resolution where openat2 works on this system, the walk otherwise (checked once).
BeneathResolver available_beneath_resolver();

enum class BeneathTarget { Anything, Directory };

// Opens `relative` below the directory `root` as an O_PATH descriptor. Fails with an errno value:
// EXDEV when the path or a link on it leads out, ELOOP for too many links, ENOENT/ENOTDIR as the
// kernel would.
std::expected<UniqueFd, int> open_beneath(int root, std::string_view relative, BeneathTarget target, BeneathResolver resolver);

}  // namespace talvo::download

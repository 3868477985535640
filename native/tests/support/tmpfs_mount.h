#pragma once
// A small tmpfs mounted over a fresh folder, to see what a full disk does. Mounting needs root
// (CAP_SYS_ADMIN); `mounted()` is false otherwise and `why_not()` says why, for the skip message.
// The mount is detached when the object goes, even when the test failed.
#include <sys/mount.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace talvo::testing {

class TmpfsMount {
public:
    // `inodes` caps the number of files and folders it holds (by default the kernel's, in the millions).
    explicit TmpfsMount(std::uint64_t size_bytes, std::uint64_t inodes = 0) {
        std::string options = "size=" + std::to_string(size_bytes) + ",mode=0700";
        if (inodes > 0) options += ",nr_inodes=" + std::to_string(inodes);
        if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            why_not_ = std::string("cannot mount a tmpfs (needs root): ") + std::strerror(errno);
    }
    ~TmpfsMount() {
        if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why_not() const { return why_not_; }
    const std::filesystem::path& path() const { return folder_.path(); }

    // Writes zeros into `name` until the file system has no more than `leave` bytes of room left.
    void fill(std::uint64_t leave = 0, const std::string& name = "filler") const {
        std::ofstream out(folder_.path() / name, std::ios::binary);
        const std::string block(64 * 1024, '\0');
        while (std::filesystem::space(folder_.path()).available > leave + block.size() &&
               out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
        if (leave == 0) out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    void free_filler(const std::string& name = "filler") const { std::filesystem::remove(folder_.path() / name); }

    // Creates empty files in `folder` until no inode is left, then removes `leave` of them: room for
    // bytes, none for more than `leave` new names.
    void fill_inodes(std::uint64_t leave, const std::string& folder = "inode-filler") const {
        const std::filesystem::path fillers = folder_.path() / folder;
        std::filesystem::create_directory(fillers);
        std::uint64_t made = 0;
        while (std::ofstream(fillers / std::to_string(made))) ++made;
        for (std::uint64_t i = 0; i < leave && i < made; ++i) std::filesystem::remove(fillers / std::to_string(made - 1 - i));
    }
    void free_inodes(const std::string& folder = "inode-filler") const { std::filesystem::remove_all(folder_.path() / folder); }

private:
    TempDir folder_;
    bool mounted_ = false;
    std::string why_not_;
};

}  // namespace talvo::testing

#pragma once
// posix_spawn without a shell: inherited environment and standard streams.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "os/process_launcher.h"

namespace talvo::os {

// Runs `program` (looked up in PATH when it has no "/") with `arguments` (argv[0] first); in
// `working_dir` when given, else in the current one.
Result<std::unique_ptr<RunningProcess>> spawn_process(const std::string& program, const std::vector<std::string>& arguments,
                                                      const std::optional<std::filesystem::path>& working_dir);

}  // namespace talvo::os

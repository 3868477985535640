/*
 * Checks the logging that install_logging sets up. Each record goes to a log file under a given
 * directory, to a chosen console stream and to a page callback, and the file rotates once it
 * passes a size limit. Each test uses a temporary directory named per process, which the fixture
 * clears before and after the test.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "logging/logging.h"

namespace talvo {
namespace {

// Reads the whole file with a single insertion of its stream buffer.
std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts occurrences by restarting the search one character past each match, so overlapping
// matches count too: "aaa" holds "aa" twice.
std::size_t count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
    return n;
}

class Logging : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps separate test processes apart. remove_all clears
        // leftovers from an earlier run, so file size and rotation start from nothing.
        dir_ = std::filesystem::temp_directory_path() / ("talvo-log-test-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(Logging, InfoReachesEverySinkOnceAndDebugReachesNone) {
    ::testing::internal::CaptureStdout();
    LoggingSetup setup = install_logging(dir_, ConsoleStream::StandardOutput);
    std::vector<std::string> page;
    setup.connect_page([&page](const std::string& level, const std::string& message) { page.push_back(level + ":" + message); });

    spdlog::info("oru-desk starting: version=0.1.0 pid=42");
    spdlog::debug("a debug record");
    spdlog::trace("a trace record");
    // Flushing before the capture is read and the file is opened makes buffered records visible in
    // both.
    setup.logger->flush();
    std::string out = ::testing::internal::GetCapturedStdout();

    std::string file = read_all(dir_ / "oru.log");
    EXPECT_EQ(count(file, "oru-desk starting: version=0.1.0 pid=42"), 1u);
    EXPECT_EQ(count(out, "oru-desk starting: version=0.1.0 pid=42"), 1u);
    EXPECT_EQ(page, std::vector<std::string>{"info:oru-desk starting: version=0.1.0 pid=42"});
    // Debug and trace are below the installed level, so neither reaches the file or the console.
    EXPECT_EQ(file.find("debug record"), std::string::npos);
    EXPECT_EQ(out.find("debug record"), std::string::npos);
    EXPECT_EQ(file.find("trace record"), std::string::npos);
}

TEST_F(Logging, RotatesTheFileAtTheSizeLimit) {
    LoggingSetup setup = install_logging(dir_, ConsoleStream::StandardError);
    ::testing::internal::CaptureStderr();
    // Each record carries 60 filler characters, so the loop writes tens of kilobytes. The console
    // copy goes to stderr, where it is captured and discarded.
    for (int i = 0; i < 1000; ++i) spdlog::info("record {} {}", i, std::string(60, 'x'));
    setup.logger->flush();
    ::testing::internal::GetCapturedStderr();
    // After a rotation the active file stays at or under the limit, and the earlier records are in
    // oru.1.log.
    EXPECT_LE(std::filesystem::file_size(dir_ / "oru.log"), log_rotation_bytes);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "oru.1.log"));
}

}  // namespace
}  // namespace talvo

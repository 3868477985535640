/*
 * Streams an HTTP GET through a libcurl easy handle into a file made by DownloadedFile::create.
 * download_to points curl's write callback at a Transfer record. write_chunk checks the status and
 * declared length on the first chunk, counts bytes against the limit, writes them and batches
 * progress. Whenever it stops the transfer it sets a flag rather than failing outright.
 * download_to reads those flags before curl's own result, so the caller sees the real cause rather
 * than a generic write error.
 */
#include "services/updater/update_download.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "services/net/curl.h"

namespace talvo::updater {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Shared between download_to and write_chunk through CURLOPT_WRITEDATA; too_large, write_failed
// and refused_status record why write_chunk returned 0.
struct Transfer {
    std::FILE* output = nullptr;
    const DownloadReporter* reporter = nullptr;
    CURL* easy = nullptr;
    bool started = false;
    bool write_failed = false;
    std::uint64_t size_limit = 0;
    std::uint64_t received = 0;
    bool too_large = false;
    long refused_status = 0;  // a status outside 2xx: its body is not the update
    std::uint64_t unreported = 0;
    std::chrono::steady_clock::time_point last_report{};

    // Sends the bytes gathered since the last report. Without force, a report waits until 100 ms
    // have passed since the previous one. A forced report is still skipped when nothing is
    // pending.
    void report(bool force) {
        const auto now = std::chrono::steady_clock::now();
        if (unreported == 0 || (!force && now - last_report < std::chrono::milliseconds(100))) return;
        reporter->received(unreported);
        unreported = 0;
        last_report = now;
    }
};

// Returning anything other than length makes curl abort the transfer with a write error; the field
// set just before the return tells download_to which reason applies.
size_t write_chunk(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    // Checked only before the first write, when the response headers are in, so the status and
    // Content-Length are those of the body being written.
    if (!transfer.started) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status > 299) {
            transfer.refused_status = status;
            return 0;
        }
        curl_off_t content_length = -1;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &content_length);
        // A Content-Length of -1 means unknown. A stated length over the limit stops the transfer
        // before any byte is written, e.g. 2 GiB stated against the 1 GiB
        // undeclared_update_ceiling.
        if (content_length > 0 && static_cast<std::uint64_t>(content_length) > transfer.size_limit) {
            transfer.too_large = true;
            return 0;
        }
        transfer.reporter->started(content_length >= 0 ? std::optional<std::uint64_t>(content_length) : std::nullopt);
        transfer.started = true;
    }
    // Counted before writing, so a body with no Content-Length, or a wrong one, still stops once
    // the running total passes size_limit; the chunk that crosses the limit is not written.
    transfer.received += length;
    if (transfer.received > transfer.size_limit) {
        transfer.too_large = true;
        return 0;
    }
    if (std::fwrite(data, 1, length, transfer.output) != length) {
        transfer.write_failed = true;
        return 0;
    }
    transfer.unreported += length;
    transfer.report(false);
    return length;
}

}  // namespace

// mkstemp replaces the XXXXXX in place and creates the file, so pattern becomes the real path; the
// descriptor is closed because download_to reopens the file by name.
Result<std::unique_ptr<DownloadedFile>> DownloadedFile::create(const std::filesystem::path& folder) {
    std::string pattern = (folder / "talvo-update-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) return fail("cannot create a file for the update: " + std::string(std::strerror(errno)));
    close(descriptor);
    return std::unique_ptr<DownloadedFile>(new DownloadedFile(pattern));
}

DownloadedFile::~DownloadedFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

Result<void> download_to(const std::string& url, const DownloadedFile& file, std::uint64_t size_limit,
                         const DownloadReporter& reporter) {
    // "w" truncates the empty file mkstemp made; "e" asks glibc's fopen for close-on-exec.
    std::unique_ptr<std::FILE, FileCloser> output(std::fopen(file.path().c_str(), "wbe"));
    if (!output) return fail("cannot write the update: " + std::string(std::strerror(errno)));
    net::CurlEasy handle = TRY(net::make_easy_handle());
    Transfer transfer{output.get(), &reporter, handle.get()};
    transfer.size_limit = size_limit;
    char error_detail[CURL_ERROR_SIZE] = {};
    CURL* easy = handle.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 0L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write_chunk);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_detail);
    const CURLcode code = curl_easy_perform(easy);
    // These flags are checked before code because each of them also leaves curl reporting an
    // aborted write, which would hide the real reason.
    if (transfer.too_large)
        return fail("the update download is larger than the " + std::to_string(size_limit) + " bytes it may have");
    if (transfer.write_failed) return fail("cannot write the update: " + std::string(std::strerror(errno)));
    if (transfer.refused_status)
        return fail("the update download answered HTTP " + std::to_string(transfer.refused_status));
    if (code != CURLE_OK) return fail("cannot download the update: " + net::transfer_error_text(code, error_detail));
    // With CURLOPT_FAILONERROR off, curl succeeds on any status. An empty body never reaches
    // write_chunk, so the status is checked again here.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return fail("the update download answered HTTP " + std::to_string(status));
    // A successful empty body never started the reporter, so listeners still get Started with
    // length 0; then any bytes not yet reported are sent.
    if (!transfer.started) reporter.started(0);
    transfer.report(true);
    // Flushing here surfaces a buffered write failure; the FILE itself is closed when output
    // leaves scope.
    if (std::fflush(output.get()) != 0) return fail("cannot write the update: " + std::string(std::strerror(errno)));
    return {};
}

}  // namespace talvo::updater

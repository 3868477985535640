/*
 * Runs one HTTP GET through libcurl's easy interface and streams the final response to a
 * ResponseReceiver. curl's header callback feeds every header line to a ResponseReader. The reader
 * starts a new block at each status line and passes on only the final block's head, skipping
 * interim replies and followed redirects. The body callback hands each piece straight to the
 * receiver. When a receiver call returns false, the callback answers 0, which makes curl abort,
 * and the reader's flag lets http_get report StoppedByReceiver instead of a failure.
 */
#include "download/http_get.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>

namespace talvo::download {

namespace {

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// curl_global_init must run before handles are used; call_once makes it run once even when several
// first downloads start together.
void initialise_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// ASCII-only case-insensitive comparison for header names, so "content-length" matches
// "Content-Length"; bytes outside A to Z compare as they are.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Strips spaces, tabs, CR and LF at both ends. A line of only these gives an empty view, which
// header_line takes as the blank line that ends a block.
std::string_view trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Allows printable ASCII and tab only, so a stored header value carries no control bytes and no
// non-ASCII bytes.
bool is_visible_ascii(std::string_view text) {
    for (char c : text)
        if (!((c >= 0x20 && c < 0x7F) || c == '\t')) return false;
    return true;
}

// Collects one block of header lines (curl hands over every block: interim replies, redirects and
// the final response) and hands the final one to the receiver.
class ResponseReader {
public:
    explicit ResponseReader(ResponseReceiver& receiver) : receiver_(receiver) {}

    // curl calls this once per header line, with the line ending included. A status line starts a
    // fresh block and drops the headers of any earlier interim or redirect reply. The status is
    // read from the three characters after the first space, so "HTTP/1.1 206 Partial Content"
    // gives 206.
    bool header_line(std::string_view line) {
        if (head_delivered_) return true;  // trailers after the body
        if (line.starts_with("HTTP/")) {
            block_ = Block{};
            std::size_t space = line.find(' ');
            if (space != std::string_view::npos) block_.head.status = std::atol(std::string(line.substr(space + 1, 3)).c_str());
            return true;
        }
        std::string_view content = trim(line);
        if (content.empty()) return end_of_block();
        std::size_t colon = content.find(':');
        if (colon == std::string_view::npos) return true;
        std::string_view name = trim(content.substr(0, colon));
        std::string_view value = trim(content.substr(colon + 1));
        if (equals_ignoring_case(name, "Location")) {
            block_.has_location = !value.empty();
        } else if (equals_ignoring_case(name, "Content-Length")) {
            std::string digits(value);
            char* end = nullptr;
            unsigned long long length = std::strtoull(digits.c_str(), &end, 10);
            // The length counts only when the whole value is parsed as digits: "12abc" stops
            // strtoull at 'a' and is dropped, and an empty value is dropped. A leading minus is
            // refused explicitly because strtoull would accept it and wrap the number.
            if (!digits.empty() && digits[0] != '-' && end && *end == '\0') block_.head.content_length = length;
        } else if (equals_ignoring_case(name, "Transfer-Encoding")) {
            // Any Transfer-Encoding value marks the block chunked, and end_of_block then drops its
            // Content-Length.
            block_.chunked = true;
        } else if (equals_ignoring_case(name, "Content-Range") && !block_.head.content_range) {
            if (is_visible_ascii(value)) block_.head.content_range = std::string(value);
        } else if (equals_ignoring_case(name, "ETag") && !block_.head.etag) {
            if (!value.empty() && is_visible_ascii(value)) block_.head.etag = std::string(value);
        } else if (equals_ignoring_case(name, "Last-Modified") && !block_.head.last_modified) {
            if (!value.empty() && is_visible_ascii(value)) block_.head.last_modified = std::string(value);
        }
        return true;
    }

    bool body_piece(std::span<const char> piece) { return receiver_.on_piece(piece); }

    // Set by the callbacks when the receiver refused. curl reports that as an ordinary error code,
    // so http_get needs this flag to tell the two apart.
    bool stopped_by_receiver = false;

private:
    struct Block {
        ResponseHead head;
        bool has_location = false;
        bool chunked = false;
    };

    // Runs at the blank line and decides whether this block is the final response. A 1xx block is
    // skipped, and so is a 3xx block with a Location, which curl follows; a 3xx block without a
    // Location counts as final. For example, 100, then 302 with a Location, then 200 delivers only
    // the 200 head. Once a head is delivered, header_line ignores all later lines.
    bool end_of_block() {
        long status = block_.head.status;
        bool interim = status >= 100 && status < 200;
        bool followed_redirect = status >= 300 && status < 400 && block_.has_location;
        if (interim || followed_redirect) return true;
        head_delivered_ = true;
        // With chunked transfer, Content-Length is not taken as the body size, so the receiver
        // gets no length at all.
        if (block_.chunked) block_.head.content_length.reset();
        return receiver_.on_head(block_.head);
    }

    ResponseReceiver& receiver_;
    Block block_;
    bool head_delivered_ = false;
};

// curl aborts the transfer when the returned count differs from the line length. This returns 0
// only after the reader refused, and sets the flag first.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& reader = *static_cast<ResponseReader*>(user);
    std::size_t length = size * count;
    if (reader.header_line({data, length})) return length;
    reader.stopped_by_receiver = true;
    return 0;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& reader = *static_cast<ResponseReader*>(user);
    std::size_t length = size * count;
    // A zero-length piece is acknowledged without reaching the receiver.
    if (length == 0 || reader.body_piece({data, length})) return length;
    reader.stopped_by_receiver = true;
    return 0;
}

// Failures that a later attempt of the same request may get past: the network, not the address.
bool is_network_failure(CURLcode code) {
    // Any code not listed here, such as a malformed address or an unsupported protocol, is
    // reported as not a network failure.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_PARTIAL_FILE:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Builds a fresh easy handle for each call, and CurlHandle frees it on every return. The reader,
// error buffer, range text and header list live in this frame, which outlasts curl_easy_perform.
TransferResult http_get(const std::string& url, const ResumePoint& resume, ResponseReceiver& receiver) {
    initialise_curl_once();
    CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return {TransferEnd::Failed, "Could not start an HTTP client"};
    ResponseReader reader(receiver);
    char error[CURL_ERROR_SIZE] = {};
    // Open-ended range text: a resume from 4096 gives "4096-", which curl sends as "Range:
    // bytes=4096-".
    std::string range = std::to_string(resume.from) + "-";
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    // If-Range is sent only together with a range; a validator with from at 0 is ignored.
    if (resume.from > 0 && resume.validator) {
        headers.reset(curl_slist_append(nullptr, ("If-Range: " + *resume.validator).c_str()));
        if (!headers) return {TransferEnd::Failed, "Could not start an HTTP client"};
    }
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Both the first address and every redirect target are limited to http and https.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    // Stops curl from using signals, which is required when transfers run outside the main thread.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // The headers of a proxy's CONNECT reply are kept away from on_header, so they cannot be taken
    // for the response.
    curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Large receive pieces: fewer callbacks and writes per megabyte.
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, 512L * 1024L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &reader);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reader);
    if (resume.from > 0) curl_easy_setopt(handle, CURLOPT_RANGE, range.c_str());
    if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());

    CURLcode code = curl_easy_perform(handle);
    // This is checked before the curl code, because a receiver stop arrives from curl as an error
    // code and must not be reported as Failed.
    if (reader.stopped_by_receiver) return {TransferEnd::StoppedByReceiver, {}};
    if (code != CURLE_OK)
        return {TransferEnd::Failed, error[0] ? std::string(error) : curl_easy_strerror(code), is_network_failure(code)};
    return {TransferEnd::Completed, {}};
}

}  // namespace talvo::download

/*
 * Performs one blocking GET on a fresh easy handle: the caller's headers are checked and attached
 * in order, the whole body is gathered in memory by the write callback, and the response status
 * then decides between answering the text and failing.
 */
#include "services/net/get_text.h"

#include "services/net/curl.h"
#include "services/net/text_encoding.h"

namespace talvo::net {

namespace {

// Returning the full byte count tells curl every byte was taken; any other count would make it
// abort the transfer.
size_t collect_body(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

}  // namespace

Result<std::string> get_text(const std::string& url, const HeaderPairs& header_pairs) {
    CurlEasy handle = TRY(make_easy_handle());
    CurlList headers;
    for (const auto& [name, value] : header_pairs) {
        // Every pair is checked before anything is sent, so one bad header fails the whole
        // request.
        TRY_VOID(check_header(name, value));
        append_header(headers, name, value);
    }

    std::string body;
    // The buffer must outlive curl_easy_perform; zeroing it lets transfer_error_text fall back to
    // the code's text when curl wrote nothing.
    char error_detail[CURL_ERROR_SIZE] = {};
    CURL* easy = handle.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_detail);

    if (CURLcode code = curl_easy_perform(easy); code != CURLE_OK)
        return fail(transfer_error_text(code, error_detail));
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The body is decoded before the status test so a failure message carries it too, e.g. "HTTP
    // 404 not found".
    std::string text = utf8_lossy(body);
    if (status >= 200 && status <= 299) return text;
    return fail("HTTP " + std::to_string(status) + " " + text);
}

}  // namespace talvo::net

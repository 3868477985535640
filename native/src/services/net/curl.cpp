/*
 * Creates libcurl easy handles limited to http and https after a one-time global set-up, and wraps
 * the header-list and URL-part calls so that every handle stays owned by the unique_ptr aliases
 * declared beside them. A caller gets a handle from make_easy_handle before setting its own
 * options, and builds the header list with append_header or suppress_header.
 */
#include "services/net/curl.h"

#include <mutex>

namespace talvo::net {

namespace {

// call_once runs curl_global_init a single time even when threads race here; the stored status is
// answered to every later caller, so a failed set-up is never retried.
bool initialise_library() {
    static std::once_flag once;
    static CURLcode status = CURLE_OK;
    std::call_once(once, [] { status = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return status == CURLE_OK;
}

}  // namespace

Result<CurlEasy> make_easy_handle() {
    if (!initialise_library()) return fail("the HTTP library could not be initialised");
    CurlEasy handle(curl_easy_init());
    if (!handle) return fail("the HTTP library could not create a request");
    curl_easy_setopt(handle.get(), CURLOPT_NOSIGNAL, 1L);
    // Addresses come from the page or the platform: never let them reach files or other protocols.
    curl_easy_setopt(handle.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    return handle;
}

namespace {

// The append answers the list head to keep; releasing before the reset stops the deleter from
// freeing a list that is still in use. On failure nothing was released, so the old list stays
// owned by `list` when bad_alloc is thrown.
void append_line(CurlList& list, const std::string& line) {
    curl_slist* extended = curl_slist_append(list.get(), line.c_str());
    if (!extended) throw std::bad_alloc();
    (void)list.release();
    list.reset(extended);
}

}  // namespace

void append_header(CurlList& list, const std::string& name, const std::string& value) {
    // "name;" is curl's way to send a header whose value is empty ("name:" would remove it).
    append_line(list, value.empty() ? name + ";" : name + ": " + value);
}

void suppress_header(CurlList& list, const std::string& name) { append_line(list, name + ":"); }

// Trailing CR and LF are stripped so the detail can sit inside a longer message; an empty buffer
// falls back to the code's generic text.
std::string transfer_error_text(CURLcode code, const char* detail) {
    if (detail && *detail) {
        std::string text(detail);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }
    return curl_easy_strerror(code);
}

// The part is allocated by curl, so it is copied and freed with curl_free; any error, including a
// part the URL lacks, gives an empty string.
std::string url_part(CURLU* url, CURLUPart part, unsigned int flags) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
}

}  // namespace talvo::net

#pragma once
// Owning wrappers around libcurl's handles, and the library's one-time global set-up.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "core/result.h"

namespace talvo::net {

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// A new easy handle restricted to http and https (also for redirects), with signals off so that it
// can run on any thread. The library's global state is set up on first use.
[[nodiscard]] Result<CurlEasy> make_easy_handle();

// Appends one "name: value" line to a header list.
void append_header(CurlList& list, const std::string& name, const std::string& value);
// Keeps the library from sending a header it would add by itself.
void suppress_header(CurlList& list, const std::string& name);

// The library's text for a failed transfer: the detailed message when it gave one, else the
// generic text of the code.
std::string transfer_error_text(CURLcode code, const char* detail);

// A text part of a parsed URL (scheme, host, path…), empty when the URL has none.
std::string url_part(CURLU* url, CURLUPart part, unsigned int flags = 0);

}  // namespace talvo::net

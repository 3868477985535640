#pragma once
// One page request on the wire. The transfer runs on its own thread: `send` waits for the final
// response head (after following allowed redirects), `read` hands out the body piece by piece, and
// the transfer waits while the page has not taken what was already received.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/result.h"
#include "services/http/page_request.h"
#include "services/net/curl.h"
#include "services/net/url_allow_list.h"

namespace talvo::http {

struct ResponseHead {
    long status = 0;
    std::string status_text;
    std::string url;
    HeaderList headers;
};

struct BodyPiece {
    std::string bytes;
    enum class End { No, Yes } end = End::No;
};

class PageTransfer {
public:
    PageTransfer(PageRequest request, const net::UrlAllowList& allow_list);
    ~PageTransfer();  // cancels and waits for the thread
    PageTransfer(const PageTransfer&) = delete;
    PageTransfer& operator=(const PageTransfer&) = delete;

    // Starts the transfer (once) and waits for the final response head.
    [[nodiscard]] Result<ResponseHead> send();
    // Waits for the next received bytes, or for the end of the body.
    [[nodiscard]] Result<BodyPiece> read();
    // Stops the transfer; waiting and later calls answer "Request cancelled".
    void cancel();

private:
    // What one response (one hop of a redirect chain) has told so far.
    struct Hop {
        long status = 0;
        std::string status_text;
        HeaderList headers;
        bool head_complete = false;
        bool is_redirect = false;
    };

    void run();
    [[nodiscard]] Result<void> perform_hop(const std::string& url);
    [[nodiscard]] Result<std::optional<std::string>> next_hop_url(const std::string& current_url);
    void follow_redirect_rules(const std::string& from_url, const std::string& to_url);
    void publish_head(const std::string& url);
    void finish(Result<void> outcome);

    static size_t on_header(char* data, size_t size, size_t count, void* self);
    static size_t on_body(char* data, size_t size, size_t count, void* self);
    static int on_progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    PageRequest request_;
    const net::UrlAllowList& allow_list_;
    Hop hop_;
    std::string hop_url_;
    std::uint32_t redirects_followed_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool cancelled_ = false;
    std::optional<ResponseHead> head_;
    std::deque<std::string> pieces_;
    std::size_t buffered_ = 0;
    std::optional<Result<void>> outcome_;  // set once the transfer has ended
    std::thread thread_;
};

}  // namespace talvo::http

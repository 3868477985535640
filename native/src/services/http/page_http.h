#pragma once
// The page's HTTP client: requests prepared by the page, sent, and read back through ids. A request
// id stays valid until its body has been read to the end or the request is cancelled; the body id
// that `send` answers names the same transfer.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "services/http/page_transfer.h"
#include "services/net/url_allow_list.h"

namespace talvo::http {

struct SentResponse {
    ResponseHead head;
    std::uint64_t body_id = 0;
};

class PageHttp {
public:
    explicit PageHttp(net::UrlAllowList allow_list) : allow_list_(std::move(allow_list)) {}
    ~PageHttp();
    PageHttp(const PageHttp&) = delete;
    PageHttp& operator=(const PageHttp&) = delete;

    const net::UrlAllowList& allow_list() const { return allow_list_; }

    std::uint64_t prepare(PageRequest request);
    [[nodiscard]] Result<SentResponse> send(std::uint64_t request_id);
    // The next piece of the body; the end is a piece with End::Yes, after which the ids are gone.
    [[nodiscard]] Result<BodyPiece> read_body(std::uint64_t body_id);
    // Cancelling an id that is already gone does nothing.
    void cancel_request(std::uint64_t request_id);
    void cancel_body(std::uint64_t body_id);
    // Drops every transfer: the page that started them has gone.
    void cancel_all();

private:
    std::shared_ptr<PageTransfer> find(const std::map<std::uint64_t, std::shared_ptr<PageTransfer>>& table,
                                       std::uint64_t id);
    void forget(const std::shared_ptr<PageTransfer>& transfer);

    net::UrlAllowList allow_list_;
    std::mutex mutex_;
    std::uint64_t next_id_ = 1;
    std::map<std::uint64_t, std::shared_ptr<PageTransfer>> requests_;
    std::map<std::uint64_t, std::shared_ptr<PageTransfer>> bodies_;
};

}  // namespace talvo::http

/*
 * Runs one page request on its own thread with libcurl, one easy handle per hop, following
 * redirects itself so that each new address passes the allow-list and the fetch rules for method,
 * body and authorization. The curl callbacks parse header lines into hop_, publish the final head
 * and queue body bytes into pieces_, while send and read wait on changed_ for the head, a piece,
 * the outcome or cancellation. The mutex guards what both sides share (cancelled_, head_, pieces_,
 * buffered_, outcome_); hop_, hop_url_ and the request are used only on the transfer thread once
 * send has started it. on_body blocks while a megabyte is unread and read wakes it, and a cancel
 * is turned into an aborted transfer by the header, body and progress callbacks.
 */
#include "services/http/page_transfer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "services/net/http_url.h"

namespace talvo::http {

namespace {

// Received bytes the page has not read yet; beyond this the transfer waits for the page.
constexpr std::size_t unread_limit = 1 << 20;
// One text lets waiting calls and later calls report a cancel identically.
const std::string cancelled_text = "Request cancelled";

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    // Compares byte by byte with ASCII case folding; strings of different length are never equal.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The first matching header wins; later repeats of the same name are ignored.
std::optional<std::string> header_value(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (equals_ignoring_case(key, name)) return value;
    return std::nullopt;
}

void remove_headers(HeaderList& headers, std::initializer_list<std::string_view> names) {
    std::erase_if(headers, [&](const auto& header) {
        return std::ranges::any_of(names, [&](std::string_view name) { return equals_ignoring_case(header.first, name); });
    });
}

bool is_redirect_status(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Only spaces and tabs are stripped; a line of nothing but blanks becomes empty.
std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Scheme, host and port joined as text; an address that does not parse gives an empty string.
std::string origin_of(const std::string& url) {
    auto parsed = net::HttpUrl::parse(url);
    if (!parsed) return {};
    return parsed->scheme() + "://" + parsed->host() + ":" + std::to_string(parsed->port());
}

}  // namespace

PageTransfer::PageTransfer(PageRequest request, const net::UrlAllowList& allow_list)
    : request_(std::move(request)), allow_list_(allow_list) {}

PageTransfer::~PageTransfer() {
    // Cancelling first wakes a thread blocked in on_body and makes curl stop, so the join cannot
    // wait on a page that never reads again.
    cancel();
    if (thread_.joinable()) thread_.join();
}

Result<ResponseHead> PageTransfer::send() {
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return fail(cancelled_text);
        if (started_) return fail("the request was already sent");
        started_ = true;
    }
    // Started after the lock is released, because the thread's callbacks take the same mutex.
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    // Whichever comes first ends the wait; a head published by on_header lets send return while
    // the body is still arriving.
    changed_.wait(lock, [this] { return cancelled_ || head_ || outcome_; });
    if (cancelled_) return fail(cancelled_text);
    if (head_) return *head_;
    // A successful end with no head published means no complete final head ever arrived.
    if (*outcome_) return fail("the server sent no response");
    return fail(outcome_->error());
}

Result<BodyPiece> PageTransfer::read() {
    std::unique_lock lock(mutex_);
    // Queued pieces are handed out before the outcome, so bytes received before an error or the
    // end are never lost.
    changed_.wait(lock, [this] { return cancelled_ || !pieces_.empty() || outcome_; });
    if (cancelled_) return fail(cancelled_text);
    if (!pieces_.empty()) {
        BodyPiece piece{std::move(pieces_.front())};
        pieces_.pop_front();
        buffered_ -= piece.bytes.size();
        // Wakes on_body if it was waiting for room below unread_limit.
        changed_.notify_all();
        return piece;
    }
    if (!*outcome_) return fail(outcome_->error());
    return BodyPiece{{}, BodyPiece::End::Yes};
}

void PageTransfer::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

void PageTransfer::run() {
    std::string url = request_.url.text();
    for (;;) {
        // Each hop starts from a blank status and header list.
        hop_ = {};
        Result<void> outcome = perform_hop(url);
        if (outcome && hop_.is_redirect) {
            auto next = next_hop_url(url);
            if (!next) return finish(std::unexpected(next.error()));
            // Must run before the next loop resets hop_, since the rules read this hop's status.
            follow_redirect_rules(url, **next);
            url = std::move(**next);
            ++redirects_followed_;
            continue;
        }
        // Usually on_header has already published this head; publish_head ignores a second call.
        if (outcome && hop_.head_complete) publish_head(url);
        // Ends the transfer even after a head was published, so a failure mid-body reaches the
        // page through read.
        return finish(outcome);
    }
}

Result<void> PageTransfer::perform_hop(const std::string& url) {
    // A fresh handle per hop, so no option set for an earlier hop carries over.
    net::CurlEasy handle = TRY(net::make_easy_handle());
    CURL* easy = handle.get();
    net::CurlList headers;
    for (const auto& [name, value] : request_.headers) net::append_header(headers, name, value);
    // Send only what the page asked for: no "Expect: 100-continue", no invented content type.
    if (!header_value(request_.headers, "expect")) net::suppress_header(headers, "Expect");
    if (!header_value(request_.headers, "content-type")) net::suppress_header(headers, "Content-Type");

    const std::string& method = request_.method;
    // HEAD asks for no body; GET without a body is a plain GET; any other method, or a GET with a
    // body, is sent by name with its body attached.
    if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == "GET" && !request_.body) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (request_.body || method == "POST" || method == "PUT" || method == "PATCH") {
            // The body size is set before the copy so curl takes that many bytes even if the body
            // holds zero bytes; COPYPOSTFIELDS copies them, so this local string may go away
            // afterwards. POST, PUT and PATCH without a body still send an empty one.
            const std::string& body = request_.body ? *request_.body : std::string();
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
    }
    char error_detail[CURL_ERROR_SIZE] = {};
    // Read by on_header to publish the head with the address of this hop.
    hop_url_ = url;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // each hop is checked against the allow-list here
    // The empty string lets curl offer every encoding it supports and decode the response, so the
    // page reads decoded bytes.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (request_.connect_timeout_ms)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(*request_.connect_timeout_ms));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // The progress callback runs even while no data flows, so a cancel is noticed on a stalled
    // connection.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_detail);

    const CURLcode code = curl_easy_perform(easy);
    {
        std::lock_guard lock(mutex_);
        // A cancel outranks whatever curl answered.
        if (cancelled_) return fail(cancelled_text);
    }
    // A redirect's own body is not wanted: the transfer stops as soon as it starts.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && hop_.is_redirect)) return {};
    return fail(net::transfer_error_text(code, error_detail));
}

Result<std::optional<std::string>> PageTransfer::next_hop_url(const std::string& current_url) {
    // Example: with the default limit of 20, the 21st redirect fails here; a limit of 0 never gets
    // here because on_header does not mark redirects then.
    if (redirects_followed_ >= request_.max_redirections)
        return fail("too many redirects (more than " + std::to_string(request_.max_redirections) + ")");
    net::CurlUrl resolver(curl_url());
    if (!resolver) return fail("out of memory");
    // A Location header is always present here, since on_header requires one to mark a hop as a
    // redirect.
    const std::string location = header_value(hop_.headers, "location").value_or("");
    // The current address is set first so a relative Location resolves against it.
    if (curl_url_set(resolver.get(), CURLUPART_URL, current_url.c_str(), 0) != CURLUE_OK ||
        curl_url_set(resolver.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK)
        return fail("invalid redirect address \"" + location + "\"");
    // The resolved absolute address is what the allow-list checks.
    net::HttpUrl target = TRY(allow_list_.check(net::url_part(resolver.get(), CURLUPART_URL)));
    return std::optional<std::string>(target.text());
}

// The fetch standard's rules: 303 (and 301/302 after a POST) turn into a GET without body, and an
// authorization header does not travel to another origin.
void PageTransfer::follow_redirect_rules(const std::string& from_url, const std::string& to_url) {
    const long status = hop_.status;
    // Example: a POST answered with 302 is retried as GET without body or content headers; a HEAD
    // answered with 303 stays HEAD.
    if ((status == 303 && request_.method != "HEAD") || ((status == 301 || status == 302) && request_.method == "POST")) {
        request_.method = "GET";
        request_.body.reset();
        remove_headers(request_.headers,
                       {"content-type", "content-length", "content-encoding", "content-language", "content-location"});
    }
    if (origin_of(from_url) != origin_of(to_url)) remove_headers(request_.headers, {"authorization"});
}

void PageTransfer::publish_head(const std::string& url) {
    std::lock_guard lock(mutex_);
    // The first head wins; later calls change nothing.
    if (head_) return;
    head_ = ResponseHead{hop_.status, hop_.status_text, url, hop_.headers};
    changed_.notify_all();
}

void PageTransfer::finish(Result<void> outcome) {
    std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
    changed_.notify_all();
}

// Called for each header line of every response in the hop, interim answers and trailers included.
size_t PageTransfer::on_header(char* data, size_t size, size_t count, void* self_pointer) {
    auto& self = *static_cast<PageTransfer*>(self_pointer);
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    Hop& hop = self.hop_;
    // Example: "HTTP/1.1 404 Not Found" gives 404 and "Not Found"; "HTTP/2 200" gives 200 and an
    // empty text.
    if (line.starts_with("HTTP/")) {
        // A new response: an interim 1xx answer, or the real one.
        hop = {};
        const auto code_start = line.find(' ');
        if (code_start != std::string_view::npos) {
            const std::string rest = trim(line.substr(code_start + 1));
            hop.status = std::atol(rest.c_str());
            const auto text_start = rest.find(' ');
            hop.status_text = text_start == std::string::npos ? "" : trim(std::string_view(rest).substr(text_start + 1));
        }
    } else if (hop.head_complete) {
        // Trailers after the body: not part of the head the page already has.
    } else if (line.empty()) {
        // Other 1xx answers are interim, so their blank line does not end the head; 101 does.
        if (hop.status >= 200 || hop.status == 101) {
            hop.head_complete = true;
            hop.is_redirect = is_redirect_status(hop.status) && self.request_.max_redirections > 0 &&
                              header_value(hop.headers, "location").has_value();
            // Published at once so send can return before any body arrives.
            if (!hop.is_redirect) self.publish_head(self.hop_url_);
        }
    } else if ((line.front() == ' ' || line.front() == '\t') && !hop.headers.empty()) {
        hop.headers.back().second += " " + trim(line);  // an obsolete folded continuation line
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        hop.headers.emplace_back(std::string(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    std::lock_guard lock(self.mutex_);
    // Answering less than the line's length makes curl abort the transfer.
    return self.cancelled_ ? 0 : length;
}

size_t PageTransfer::on_body(char* data, size_t size, size_t count, void* self_pointer) {
    auto& self = *static_cast<PageTransfer*>(self_pointer);
    // Answering 0 aborts with CURLE_WRITE_ERROR, which perform_hop accepts for a redirect.
    if (self.hop_.is_redirect) return 0;
    const size_t length = size * count;
    std::unique_lock lock(self.mutex_);
    // The limit is checked before adding, so one piece may take buffered_ past it.
    self.changed_.wait(lock, [&self] { return self.cancelled_ || self.buffered_ < unread_limit; });
    if (self.cancelled_) return 0;
    self.pieces_.emplace_back(data, length);
    self.buffered_ += length;
    self.changed_.notify_all();
    return length;
}

int PageTransfer::on_progress(void* self_pointer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& self = *static_cast<PageTransfer*>(self_pointer);
    std::lock_guard lock(self.mutex_);
    // A non-zero answer makes curl abort the transfer.
    return self.cancelled_ ? 1 : 0;
}

}  // namespace talvo::http

/*
 * Keeps the page's transfers in two id tables under one mutex. prepare files a transfer under a
 * request id; send, when a body follows, files the same transfer again under a new body id;
 * read_body's end, a failure or a cancel removes it from both tables through forget. Ids come from
 * one counter starting at 1, so a request id and a body id never coincide and 0 names nothing. The
 * tables are only looked up and changed under the lock, while the blocking send and read run
 * outside it.
 */
#include "services/http/page_http.h"

#include <vector>

namespace talvo::http {

namespace {

// Statuses whose response has no body: the page does not read one, so nothing is kept for it.
bool has_null_body(long status) { return status == 101 || status == 103 || status == 204 || status == 205 || status == 304; }

}  // namespace

// Destroying the client cancels every transfer still on file.
PageHttp::~PageHttp() { cancel_all(); }

std::uint64_t PageHttp::prepare(PageRequest request) {
    // Made before the lock is taken, since building it touches no shared table.
    auto transfer = std::make_shared<PageTransfer>(std::move(request), allow_list_);
    std::lock_guard lock(mutex_);
    const std::uint64_t id = next_id_++;
    requests_.emplace(id, std::move(transfer));
    return id;
}

std::shared_ptr<PageTransfer> PageHttp::find(const std::map<std::uint64_t, std::shared_ptr<PageTransfer>>& table,
                                             std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto it = table.find(id);
    // A shared copy is answered so the transfer stays alive while the caller blocks on it, even if
    // another thread forgets it meanwhile.
    return it == table.end() ? nullptr : it->second;
}

Result<SentResponse> PageHttp::send(std::uint64_t request_id) {
    std::shared_ptr<PageTransfer> transfer = find(requests_, request_id);
    if (!transfer) return fail("no HTTP request with id " + std::to_string(request_id));
    auto head = transfer->send();
    if (!head) {
        // A failed send leaves nothing on file for either id.
        forget(transfer);
        return std::unexpected(head.error());
    }
    // A body id of 0 tells the page there is no body to read.
    SentResponse sent{std::move(*head), 0};
    // Example: a 204 is forgotten at once and answered with body id 0; a 200 takes the next
    // counter value, say 7, and stays under its request id as well.
    if (has_null_body(sent.head.status)) {
        forget(transfer);
    } else {
        std::lock_guard lock(mutex_);
        sent.body_id = next_id_++;
        bodies_.emplace(sent.body_id, transfer);
    }
    return sent;
}

Result<BodyPiece> PageHttp::read_body(std::uint64_t body_id) {
    std::shared_ptr<PageTransfer> transfer = find(bodies_, body_id);
    if (!transfer) return fail("no HTTP response body with id " + std::to_string(body_id));
    auto piece = transfer->read();
    // A piece with bytes keeps the transfer; the end piece or an error drops it.
    if (!piece || piece->end == BodyPiece::End::Yes) forget(transfer);
    return piece;
}

void PageHttp::cancel_request(std::uint64_t request_id) {
    if (auto transfer = find(requests_, request_id)) {
        transfer->cancel();
        forget(transfer);
    }
}

void PageHttp::cancel_body(std::uint64_t body_id) {
    if (auto transfer = find(bodies_, body_id)) {
        transfer->cancel();
        forget(transfer);
    }
}

void PageHttp::forget(const std::shared_ptr<PageTransfer>& transfer) {
    std::lock_guard lock(mutex_);
    std::erase_if(requests_, [&](const auto& entry) { return entry.second == transfer; });
    std::erase_if(bodies_, [&](const auto& entry) { return entry.second == transfer; });
}

void PageHttp::cancel_all() {
    std::vector<std::shared_ptr<PageTransfer>> dropped;
    {
        std::lock_guard lock(mutex_);
        for (auto& [id, transfer] : requests_) dropped.push_back(transfer);
        for (auto& [id, transfer] : bodies_) dropped.push_back(transfer);
        requests_.clear();
        bodies_.clear();
    }
    // Cancelled after the tables are released, so no transfer's own lock is taken while this one
    // is held.
    for (auto& transfer : dropped) transfer->cancel();
    // The transfers' threads are joined as the last holders let go, outside the lock.
}

}  // namespace talvo::http

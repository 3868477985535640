#include "download/support/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <string_view>

namespace talvo::testing {

namespace {

// 64 KiB per send of in-memory content; files go out in eight of these, 512 KiB per sendfile call.
constexpr std::size_t piece_size = 64 * 1024;

bool send_all(int connection, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE.
        ssize_t sent = ::send(connection, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        // A zero send or any error other than EINTR ends the transfer with false.
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// The request head, up to the blank line; empty when the peer went away first.
std::string read_head(int connection) {
    std::string head;
    char buffer[4096];
    // Reads until the blank line that ends the head; any bytes received after it stay in head but
    // are never used.
    while (head.find("\r\n\r\n") == std::string::npos) {
        ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return {};
        head.append(buffer, static_cast<std::size_t>(count));
    }
    return head;
}

// Scans from after the request line and stops at the first empty line, returning the first header
// whose name matches case-insensitively and is directly followed by ':'. Leading spaces of the
// value are dropped, so "range: bytes=5-" gives "bytes=5-" for name "Range".
std::optional<std::string> header_value(const std::string& head, std::string_view name) {
    std::size_t at = head.find("\r\n") + 2;
    for (std::size_t end; (end = head.find("\r\n", at)) != std::string::npos && end > at; at = end + 2) {
        std::string_view line(head.data() + at, end - at);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
    }
    return std::nullopt;
}

// "bytes=N-" → N.
std::optional<std::uint64_t> range_start(const std::optional<std::string>& range) {
    // Only the open-ended form is accepted; "bytes=400-" gives substr(6, 3) = "400", while
    // "bytes=0-99" fails the ends_with test.
    if (!range || !range->starts_with("bytes=") || !range->ends_with("-")) return std::nullopt;
    try {
        // stoull throws on an empty or non-numeric start, which turns into no range.
        return std::stoull(range->substr(6, range->size() - 7));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<LoopbackServer> LoopbackServer::start(std::uint16_t port) {
    // SOCK_CLOEXEC keeps the socket out of programs the tests launch.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) throw std::runtime_error("socket failed");
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads back the one chosen.
    address.sin_port = htons(port);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 64) != 0) {
        ::close(listener);
        throw std::runtime_error("cannot listen on the loopback port");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The constructor is private, hence new rather than make_unique.
    return std::unique_ptr<LoopbackServer>(new LoopbackServer(listener, ntohs(address.sin_port)));
}

LoopbackServer::LoopbackServer(int listener, std::uint16_t port) : listener_(listener), port_(port) {
    // The accept thread starts only after listener_ and port_ are set.
    acceptor_ = std::thread([this] { accept_loop(); });
}

// Sets stopping_ and wakes every waiter, so stalled handlers and wait_until_stalled return. The
// acceptor sees the flag within one 50 ms poll, then all connection threads are joined before the
// listener is closed.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    acceptor_.join();
    // No lock is needed here: the acceptor, the only thread that adds connections, has already
    // been joined.
    for (std::thread& connection : connections_) connection.join();
    ::close(listener_);
}

// Registering a body also clears released_ and stalled_, so a new stall point waits for a new
// release().
void LoopbackServer::serve(const std::string& path, ServedBody body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
    released_ = false;
    stalled_ = false;
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Returns once some handler has reached its stall point, or the server is stopping.
void LoopbackServer::wait_until_stalled() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stalled_ || stopping_; });
}

void LoopbackServer::release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

void LoopbackServer::accept_loop() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        pollfd waiting{listener_, POLLIN, 0};
        // The 50 ms timeout bounds how long the loop takes to notice stopping_.
        if (::poll(&waiting, 1, 50) <= 0) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        // Threads are kept, never removed, so the destructor can join every one of them.
        connections_.emplace_back([this, connection] {
            handle(connection);
            ::close(connection);
        });
    }
}

// Marks the stall, wakes wait_until_stalled, and blocks until release() or shutdown. It returns
// false on shutdown so send_body stops sending.
bool LoopbackServer::hold_at_stall() {
    std::unique_lock lock(mutex_);
    stalled_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_ || stopping_; });
    return !stopping_;
}

void LoopbackServer::handle(int connection) {
    std::string head = read_head(connection);
    if (head.empty()) return;
    // For "GET /build.zip?t=1 HTTP/1.1" the target lies between the first two spaces, and dropping
    // the query leaves "/build.zip" for lookup.
    std::size_t path_start = head.find(' ') + 1;
    std::string target = head.substr(path_start, head.find(' ', path_start) - path_start);
    std::string path = target.substr(0, target.find('?'));
    std::optional<std::string> range = header_value(head, "Range");
    std::optional<std::string> if_range = header_value(head, "If-Range");
    ServedBody body;
    {
        std::lock_guard lock(mutex_);
        // Recorded before lookup, so 404s and refusals count as requests too.
        requests_.push_back({path, range, if_range});
        auto found = bodies_.find(path);
        if (found == bodies_.end()) {
            send_all(connection, "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNot Found");
            return;
        }
        // Queued statuses are used one per request: with {503, 503}, the first two requests are
        // refused and the third gets the body.
        if (!found->second.statuses_first.empty()) {
            int status = found->second.statuses_first.front();
            found->second.statuses_first.erase(found->second.statuses_first.begin());
            send_all(connection, "HTTP/1.1 " + std::to_string(status) + " Refused\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        // The body is copied under the lock, so sending runs without it and a later serve() does
        // not change a response in progress.
        body = found->second;
    }
    std::uint64_t size = body.content.size();
    if (body.file) size = std::filesystem::file_size(*body.file);
    std::string validators;
    if (body.etag) validators += "ETag: " + *body.etag + "\r\n";
    if (body.last_modified) validators += "Last-Modified: " + *body.last_modified + "\r\n";
    // If-Range: the range holds only while the validator still names this body.
    bool same_body = !if_range || if_range == body.etag || if_range == body.last_modified;
    // Ignore drops the Range, and an If-Range naming another validator does too; either way a full
    // 200 follows.
    std::optional<std::uint64_t> requested = body.range != RangeHandling::Ignore && same_body ? range_start(range) : std::nullopt;
    if (requested && body.range == RangeHandling::Honour && *requested >= size) {
        send_all(connection, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + std::to_string(size) +
                                 "\r\n" + validators + "Content-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    bool partial = requested && *requested < size;
    // Any handling other than Ignore or Honour still answers 206 but sends from byte 0.
    std::uint64_t from = partial && body.range == RangeHandling::Honour ? *requested : 0;
    std::string response = partial ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    if (partial) {
        // stated_total, when set, replaces the real size as the total in Content-Range.
        response += "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(size - 1) + "/" +
                    body.stated_total.value_or(std::to_string(size)) + "\r\n";
    }
    response += validators;
    // Without a stated length, the closing of the connection is what ends the body.
    if (body.length == LengthHeader::Stated) response += "Content-Length: " + std::to_string(size - from) + "\r\n";
    response += "Connection: close\r\n\r\n";
    if (send_all(connection, response)) send_body(connection, body, from);
}

bool LoopbackServer::send_body(int connection, const ServedBody& body, std::uint64_t from) {
    int file = body.file ? ::open(body.file->c_str(), O_RDONLY | O_CLOEXEC) : -1;
    std::uint64_t size = body.file ? std::filesystem::file_size(*body.file) : body.content.size();
    std::uint64_t sent = 0;
    bool alive = true;
    while (alive && from + sent < size) {
        std::uint64_t limit = size - from - sent;
        // Each piece is cut short at the next stall or fail point ahead. With stall_after 100000
        // and nothing sent, the first in-memory piece is 65536 bytes and the second 34464.
        for (auto point : {body.stall_after, body.fail_after})
            if (point && *point > sent) limit = std::min(limit, *point - sent);
        // Stall and fail points count bytes of this response from `from`, not offsets in the file.
        if (body.stall_after && sent == *body.stall_after && !hold_at_stall()) break;
        // The body ends after exactly fail_after bytes, and the caller then closes the connection.
        if (body.fail_after && sent == *body.fail_after) break;
        limit = std::min<std::uint64_t>(limit, body.file ? 8 * piece_size : piece_size);
        if (body.file) {
            off_t offset = static_cast<off_t>(from + sent);
            // sendfile advances its own copy of the offset; a count of 0 (end of file) or an error
            // ends the loop.
            ssize_t count = ::sendfile(connection, file, &offset, limit);
            alive = count > 0;
            if (alive) sent += static_cast<std::uint64_t>(count);
        } else {
            alive = send_all(connection, std::string_view(body.content).substr(from + sent, limit));
            if (alive) sent += limit;
        }
    }
    if (file >= 0) ::close(file);
    return alive;
}

}  // namespace talvo::testing

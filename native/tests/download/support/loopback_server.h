#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for download tests and benchmarks. Each path serves one body
// with a chosen behaviour: honour Range (with If-Range against the body's validators, and 416 for a
// range that starts at or after the end), ignore it, or answer it from the wrong place; state the
// complete length in Content-Range or "*", state or omit Content-Length, stall part-way until
// released, or drop the connection part-way. Unknown paths answer 404. Every connection is closed
// after its response. A body may first be refused a few times with chosen statuses (a 503, say).
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace talvo::testing {

// WrongStart answers a range with 206 and the whole body, labelled as starting at 0.
enum class RangeHandling { Honour, Ignore, WrongStart };
enum class LengthHeader { Stated, Omitted };

struct ServedBody {
    std::string content{};                       // in memory …
    std::optional<std::filesystem::path> file{};  // … or a file on disk, sent with sendfile
    RangeHandling range = RangeHandling::Honour;
    std::optional<std::string> stated_total{};  // Content-Range total instead of the real size ("*")
    LengthHeader length = LengthHeader::Stated;
    std::optional<std::uint64_t> stall_after{};  // body bytes sent before holding the connection
    std::optional<std::uint64_t> fail_after{};   // body bytes sent before dropping the connection
    std::optional<std::string> etag{};           // sent as ETag; an If-Range naming another loses the range
    std::optional<std::string> last_modified{};  // sent as Last-Modified, likewise
    std::vector<int> statuses_first{};            // answered in turn, with an empty body, before the body is served
};

struct RecordedRequest {
    std::string path;
    std::optional<std::string> range;     // the Range header's value
    std::optional<std::string> if_range;  // the If-Range header's value
};

class LoopbackServer {
public:
    // Listens on an ephemeral port (or the given one) of 127.0.0.1.
    static std::unique_ptr<LoopbackServer> start(std::uint16_t port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void serve(const std::string& path, ServedBody body);
    std::string url(const std::string& path) const;
    std::uint16_t port() const { return port_; }
    std::vector<RecordedRequest> requests() const;

    // Blocks until a response has reached its stall point.
    void wait_until_stalled();
    // Lets stalled responses carry on (and later ones pass their stall point).
    void release();

private:
    LoopbackServer(int listener, std::uint16_t port);
    void accept_loop();
    void handle(int connection);
    bool send_body(int connection, const ServedBody& body, std::uint64_t from);
    bool hold_at_stall();

    int listener_;
    std::uint16_t port_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, ServedBody> bodies_;
    std::vector<RecordedRequest> requests_;
    bool released_ = false;
    bool stalled_ = false;
    bool stopping_ = false;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace talvo::testing

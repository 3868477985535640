#pragma once
// One streamed HTTP GET on libcurl: redirects followed, no time-out of its own, only http and https.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace talvo::download {

// The head of the final response (after redirects and interim replies).
struct ResponseHead {
    long status = 0;
    std::optional<std::uint64_t> content_length;
    // Present only when the header is there and its value is visible ASCII (tab allowed).
    std::optional<std::string> content_range;
    // The response's validators, when stated (visible ASCII only).
    std::optional<std::string> etag;
    std::optional<std::string> last_modified;
};

class ResponseReceiver {
public:
    virtual ~ResponseReceiver() = default;
    // Returning false stops the transfer.
    virtual bool on_head(const ResponseHead& head) = 0;
    virtual bool on_piece(std::span<const char> piece) = 0;
};

enum class TransferEnd { Completed, StoppedByReceiver, Failed };

struct TransferResult {
    TransferEnd end;
    std::string error;  // the HTTP client's text, for Failed
    // A failure of the network rather than of the request: worth trying again later.
    bool network_failure = false;
};

// Where to continue: "Range: bytes=<from>-" when `from` is above 0, with "If-Range: <validator>"
// when the response that started the file gave one, so that a changed file comes back whole.
struct ResumePoint {
    std::uint64_t from = 0;
    std::optional<std::string> validator;
};

TransferResult http_get(const std::string& url, const ResumePoint& resume, ResponseReceiver& receiver);

}  // namespace talvo::download

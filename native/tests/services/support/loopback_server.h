#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: records every request head exactly as it arrived
// (request line, header order and spelling) and lets each test answer by writing raw bytes.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace talvo::testing {

struct ReceivedRequest {
    std::string head;  // request line and header lines, CRLF-separated, without the blank line
    std::string body;

    std::string request_line() const { return head.substr(0, head.find("\r\n")); }
    std::string target() const {
        const std::string line = request_line();
        const auto start = line.find(' ') + 1;
        return line.substr(start, line.rfind(' ') - start);
    }
    std::vector<std::pair<std::string, std::string>> headers() const {
        std::vector<std::pair<std::string, std::string>> pairs;
        std::size_t at = head.find("\r\n");
        while (at != std::string::npos && at + 2 < head.size()) {
            const auto end = head.find("\r\n", at + 2);
            const std::string line = head.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
            const auto colon = line.find(':');
            pairs.emplace_back(line.substr(0, colon), line.substr(line.find_first_not_of(' ', colon + 1)));
            at = end;
        }
        return pairs;
    }
};

class LoopbackConnection {
public:
    explicit LoopbackConnection(int socket) : socket_(socket) {}
    // False once the client has gone.
    bool write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }
    // A whole response with Content-Length, closing the connection afterwards.
    void respond(int status, std::string_view reason, std::string_view body,
                 const std::vector<std::pair<std::string, std::string>>& headers = {}) {
        std::string text = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
        for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
        text += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        text += body;
        write(text);
    }

private:
    int socket_;
};

class LoopbackServer {
public:
    using Handler = std::function<void(const ReceivedRequest&, LoopbackConnection&)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { accept_loop(); });
    }

    ~LoopbackServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        acceptor_.join();
        {
            std::lock_guard lock(mutex_);
            for (int client : clients_) ::shutdown(client, SHUT_RDWR);
        }
        for (auto& worker : workers_) worker.join();
        for (int client : clients_) ::close(client);
    }

    int port() const { return port_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::vector<ReceivedRequest> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void accept_loop() {
        while (!stopping_) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            clients_.push_back(client);
            workers_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        std::string received;
        char buffer[4096];
        std::size_t head_end;
        while ((head_end = received.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
            if (count <= 0) return;
            received.append(buffer, static_cast<std::size_t>(count));
        }
        ReceivedRequest request{received.substr(0, head_end), received.substr(head_end + 4)};
        const std::size_t wanted = content_length(request);
        while (request.body.size() < wanted) {
            const ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
            if (count <= 0) break;
            request.body.append(buffer, static_cast<std::size_t>(count));
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        LoopbackConnection connection(client);
        handler_(request, connection);
        ::shutdown(client, SHUT_WR);
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
    }

    static std::size_t content_length(const ReceivedRequest& request) {
        for (const auto& [name, value] : request.headers()) {
            std::string lower = name;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "content-length") return std::stoul(value);
        }
        return 0;
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<int> clients_;
    std::vector<std::thread> workers_;
    std::vector<ReceivedRequest> requests_;
};

}  // namespace talvo::testing

#pragma once
// Test doubles for the application handle: records events and channel messages, and runs commands
// through the real dispatcher and shared state, waiting for async answers.
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <vector>

#include "app/shared_state.h"
#include "bridge/dispatcher.h"
#include "config/app_config.h"

namespace talvo::testing {

struct RecordedMessage {
    std::string key;  // channel key ("onProgress") or event name
    Json payload;
};

class RecordingHost final : public HostContext {
public:
    explicit RecordingHost(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {}

    std::filesystem::path app_data_dir() const override { return data_dir_; }

    void emit(std::string_view event, const Json& payload) override {
        std::lock_guard lock(mutex_);
        events_.push_back({std::string(event), payload});
        changed_.notify_all();
    }

    ChannelPtr open_channel(std::string_view key, const Json& token) override {
        if (!token.is_object() || !token.contains("__channel__")) return nullptr;
        return std::make_shared<Recorder>(*this, std::string(key));
    }

    std::shared_ptr<void> background_work() override {
        std::lock_guard lock(mutex_);
        ++background_;
        return std::shared_ptr<void>(nullptr, [this](void*) {
            std::lock_guard lock(mutex_);
            --background_;
            changed_.notify_all();
        });
    }

    std::vector<RecordedMessage> events() {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<RecordedMessage> channel_messages() {
        std::lock_guard lock(mutex_);
        return channel_messages_;
    }
    // Waits until no background work is left, or the timeout passes; answers whether it finished.
    bool wait_for_background(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return background_ == 0; });
    }

    static Json channel_token() { return Json{{"__channel__", 1}}; }

private:
    class Recorder final : public Channel {
    public:
        Recorder(RecordingHost& host, std::string key) : host_(host), key_(std::move(key)) {}
        void send(const Json& message) override {
            std::lock_guard lock(host_.mutex_);
            host_.channel_messages_.push_back({key_, message});
        }

    private:
        RecordingHost& host_;
        std::string key_;
    };

    std::filesystem::path data_dir_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<RecordedMessage> events_;
    std::vector<RecordedMessage> channel_messages_;
    int background_ = 0;
};

// The program's real dispatcher, command table and shared state over a RecordingHost.
class CommandRunner {
public:
    explicit CommandRunner(std::filesystem::path data_dir) : host(std::move(data_dir)) {
        register_shared_state(state);
        dispatcher = std::make_unique<Dispatcher>(host, state, PermissionSet::from_json(AppConfig::current().permissions), pool);
    }

    Result<Json> call(const std::string& command, Json args = Json::object()) {
        std::promise<Result<Json>> answer;
        auto future = answer.get_future();
        dispatcher->dispatch(command, std::move(args), [&answer](Result<Json> result) { answer.set_value(std::move(result)); });
        return future.get();
    }

    RecordingHost host;
    StateRegistry state;
    ThreadPool pool{2};
    std::unique_ptr<Dispatcher> dispatcher;
};

}  // namespace talvo::testing

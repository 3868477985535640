/*
 * Turns channel messages and events into calls of the page's __deliver function and runs them in
 * the web view on the main loop. While the page is loading, scripts are held back up to a limit;
 * page_ready runs them in order, and page_started holds back again. The view is held through a
 * weak reference, so once it is destroyed deliveries do nothing.
 */
#include "shell/gtk/page_connection.h"

#include "shell/gtk/main_thread.h"

namespace talvo::gtk {

namespace {
// Enough for start-up's log records; a page that never loads must not grow memory without bound.
constexpr std::size_t held_back_limit = 1000;

// The call first checks that the page's host object exists, so a page without the bridge ignores
// it. Invalid UTF-8 in payloads is replaced instead of throwing, and events pass null as
// page_load.
std::string deliver_call(std::string_view kind, const Json& id, const Json& payload, const Json& page_load = nullptr) {
    return "window.__TALVO_HOST__&&window.__TALVO_HOST__.__deliver(\"" + std::string(kind) + "\"," + id.dump() + "," +
           payload.dump(-1, ' ', false, Json::error_handler_t::replace) + "," +
           page_load.dump(-1, ' ', false, Json::error_handler_t::replace) + ");";
}
}  // namespace

PageConnection::PageConnection() { g_weak_ref_init(&view_, nullptr); }

void PageConnection::attach(WebKitWebView* view) { g_weak_ref_set(&view_, view); }

PageConnection::~PageConnection() { g_weak_ref_clear(&view_); }

void PageConnection::deliver_channel_message(std::int64_t channel_id, const std::string& page_load, const Json& message) {
    deliver(deliver_call("channel", channel_id, message, page_load));
}

void PageConnection::deliver_event(std::string_view event, const Json& payload) {
    deliver(deliver_call("event", event, payload));
}

void PageConnection::deliver(std::string script) {
    // Ordering: every delivery goes through the main loop, which keeps FIFO order per thread.
    run_on_main_thread([this, script = std::move(script)]() mutable {
        {
            std::lock_guard lock(mutex_);
            if (!ready_) {
                // Once held_back_limit scripts are waiting, further ones are dropped rather than
                // queued.
                if (held_back_.size() < held_back_limit) held_back_.push_back(std::move(script));
                return;
            }
        }
        run_now(script);
    });
}

void PageConnection::run_now(const std::string& script) {
    // g_weak_ref_get returns a new reference or null, which is why the view is unreffed after use.
    auto* view = static_cast<WebKitWebView*>(g_weak_ref_get(&view_));
    if (!view) return;  // the page is gone: sends fail silently
    webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    g_object_unref(view);
}

void PageConnection::page_started() {
    std::lock_guard lock(mutex_);
    ready_ = false;
}

void PageConnection::page_ready() {
    std::deque<std::string> pending;
    {
        std::lock_guard lock(mutex_);
        ready_ = true;
        // The queue is emptied under the lock and run after the lock is released. ready_ is
        // already true, so later deliveries run directly, and they queue behind this work on the
        // main loop.
        pending.swap(held_back_);
    }
    for (const std::string& script : pending) run_now(script);
}

}  // namespace talvo::gtk

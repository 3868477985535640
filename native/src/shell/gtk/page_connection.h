#pragma once
// The native end of the page: delivers channel messages and events to the web view, in order,
// holding them back until the page's bridge exists. Safe to call from any thread.
#include <deque>
#include <mutex>
#include <string>

#include <webkit2/webkit2.h>

#include "core/json.h"

namespace talvo::gtk {

class PageConnection {
public:
    PageConnection();
    ~PageConnection();
    PageConnection(const PageConnection&) = delete;
    PageConnection& operator=(const PageConnection&) = delete;

    // `page_load` is the token of the page load that made the channel; the page drops messages of
    // an earlier load's channel, whose id a later load may have given to a channel of its own.
    void deliver_channel_message(std::int64_t channel_id, const std::string& page_load, const Json& message);
    void deliver_event(std::string_view event, const Json& payload);

    // Called on the main thread: once when the view exists, then by the view's load events.
    void attach(WebKitWebView* view);
    void page_started();
    void page_ready();

private:
    void deliver(std::string script);
    void run_now(const std::string& script);

    GWeakRef view_;
    std::mutex mutex_;
    bool ready_ = false;
    std::deque<std::string> held_back_;
};

}  // namespace talvo::gtk

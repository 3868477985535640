#pragma once
// The application handle of the window shell: directories, events and channels to the page.
#include "bridge/host_context.h"
#include "shell/gtk/page_connection.h"

namespace talvo::gtk {

class WindowHost final : public HostContext {
public:
    WindowHost(std::filesystem::path data_dir, PageConnection& page) : data_dir_(std::move(data_dir)), page_(page) {}

    std::filesystem::path app_data_dir() const override { return data_dir_; }
    void emit(std::string_view event, const Json& payload) override { page_.deliver_event(event, payload); }
    ChannelPtr open_channel(std::string_view key, const Json& token) override;
    std::shared_ptr<void> background_work() override { return nullptr; }

private:
    std::filesystem::path data_dir_;
    PageConnection& page_;
};

}  // namespace talvo::gtk

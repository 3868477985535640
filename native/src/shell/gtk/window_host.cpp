#include "shell/gtk/window_host.h"

namespace talvo::gtk {

namespace {

class PageChannel final : public Channel {
public:
    PageChannel(PageConnection& page, std::int64_t id) : page_(page), id_(id) {}
    void send(const Json& message) override { page_.deliver_channel_message(id_, message); }

private:
    PageConnection& page_;
    std::int64_t id_;
};

}  // namespace

ChannelPtr WindowHost::open_channel(std::string_view, const Json& token) {
    if (!token.is_object()) return nullptr;
    auto id = token.find("__channel__");
    if (id == token.end() || !id->is_number_integer()) return nullptr;
    return std::make_shared<PageChannel>(page_, id->get<std::int64_t>());
}

}  // namespace talvo::gtk

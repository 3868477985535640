/*
 * Turns a channel token sent by the page into a channel whose messages go back through the page
 * connection, tagged with the token's id and page-load string.
 */
#include "shell/gtk/window_host.h"

namespace talvo::gtk {

namespace {

class PageChannel final : public Channel {
public:
    PageChannel(PageConnection& page, std::int64_t id, std::string page_load)
        : page_(page), id_(id), page_load_(std::move(page_load)) {}
    void send(const Json& message) override { page_.deliver_channel_message(id_, page_load_, message); }

private:
    PageConnection& page_;
    std::int64_t id_;
    std::string page_load_;
};

}  // namespace

// The token must match what the page script's Channel serialises to: an integer __channel__ and a
// string __load__. Anything else yields null, and the key is ignored.
ChannelPtr WindowHost::open_channel(std::string_view, const Json& token) {
    if (!token.is_object()) return nullptr;
    auto id = token.find("__channel__");
    auto load = token.find("__load__");
    if (id == token.end() || !id->is_number_integer() || load == token.end() || !load->is_string()) return nullptr;
    return std::make_shared<PageChannel>(page_, id->get<std::int64_t>(), load->get<std::string>());
}

}  // namespace talvo::gtk

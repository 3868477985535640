#pragma once
// A page-side channel handed to a command as an argument. Sending never waits for the page and
// never fails loudly: a page that is gone simply stops receiving.
#include <memory>

#include "core/json.h"

namespace talvo {

class Channel {
public:
    virtual ~Channel() = default;
    virtual void send(const Json& message) = 0;
};

using ChannelPtr = std::shared_ptr<Channel>;

}  // namespace talvo

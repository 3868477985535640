#pragma once
// Routes one page call to its command: unknown names and services the permission set does not
// grant are refused; sync commands run on the calling thread, async ones on the shared runtime.
#include <functional>
#include <string>

#include "bridge/command_table.h"
#include "bridge/host_context.h"
#include "bridge/permission_set.h"
#include "bridge/state_registry.h"
#include "core/thread_pool.h"

namespace talvo {

// Answers a call exactly once, with the success value or the error text. Async commands answer
// from a worker thread: the shell marshals the reply to its main thread.
using Reply = std::function<void(Result<Json>)>;

class Dispatcher {
public:
    Dispatcher(HostContext& host, const StateRegistry& state, PermissionSet permissions, ThreadPool& runtime);

    void dispatch(const std::string& command, Json args, Reply reply);

private:
    HostContext& host_;
    const StateRegistry& state_;
    PermissionSet permissions_;
    ThreadPool& runtime_;
};

}  // namespace talvo

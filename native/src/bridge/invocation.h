#pragma once
// Everything one command call receives: the application handle, the shared state and its arguments.
#include "bridge/arguments.h"
#include "bridge/host_context.h"
#include "bridge/state_registry.h"

namespace talvo {

struct Invocation {
    HostContext& app;
    const StateRegistry& state;
    Arguments args;

    template <typename T>
    T& shared() const { return state.get<T>(); }
};

}  // namespace talvo

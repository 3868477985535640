#pragma once
#include "bridge/state_registry.h"

namespace talvo {

// Registers the shared native state, in this order: DownloadManager, then WalletState.
void register_shared_state(StateRegistry& registry);

}  // namespace talvo

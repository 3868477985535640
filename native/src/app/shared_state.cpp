/*
 * Builds the program's shared native state: a download manager, a signed-in player, a
 * running-games list and a wallet state backed by the Secret Service keychain, each added to the
 * registry in that order.
 */
#include "app/shared_state.h"

#include "download/download_manager.h"
#include "download/games/running_games.h"
#include "download/games/signed_in_player.h"
#include "os/linux/secret_service_keychain.h"
#include "wallet/wallet_state.h"

namespace talvo {

void register_shared_state(StateRegistry& registry) {
    registry.add(std::make_shared<DownloadManager>());
    registry.add(std::make_shared<download::SignedInPlayer>());
    registry.add(std::make_shared<download::RunningGames>());
    registry.add(std::make_shared<WalletState>(std::make_unique<os::SecretServiceKeychain>()));
}

}  // namespace talvo

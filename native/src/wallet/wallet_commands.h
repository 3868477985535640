#pragma once
// The wallet's bridge commands. All are synchronous; each takes the `WalletState` lock only for
// short sections (signing: for the whole signature).
#include "bridge/invocation.h"

namespace talvo::wallet {

// Key setup: has_wallet, create, imports, change password, remove.
Result<Json> wallet_has_wallet(Invocation&);
Result<Json> wallet_create(Invocation&);
Result<Json> wallet_import_private_key(Invocation&);
Result<Json> wallet_import_mnemonic(Invocation&);
Result<Json> wallet_change_password(Invocation&);
Result<Json> wallet_remove(Invocation&);

// The session: unlock, auto-unlock, lock and the questions about it.
Result<Json> wallet_unlock(Invocation&);
Result<Json> wallet_try_auto_unlock(Invocation&);
Result<Json> wallet_lock(Invocation&);
Result<Json> wallet_is_unlocked(Invocation&);
Result<Json> wallet_get_address(Invocation&);

// Signing with the unlocked key.
Result<Json> wallet_sign_hash(Invocation&);
Result<Json> wallet_sign_message(Invocation&);

}  // namespace talvo::wallet

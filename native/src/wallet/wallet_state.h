#pragma once
// The wallet session, shared by every wallet command; created locked.
namespace talvo {

class WalletState {};

}  // namespace talvo

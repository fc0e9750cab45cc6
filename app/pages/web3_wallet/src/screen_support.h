// The few reaches every wallet screen object makes: the root router, the route being shown and the wallet
// state of the root container.
#pragma once

#include <optional>

#include "app/routes/src/navigation_helpers.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "provider/src/provider.h"

namespace korvella::wallet_screens::support {

inline router::Router* nav() { return utils::rootRouter(); }

// The route entry of the page being created: the top of the root stack.
template <class R>
std::optional<R> topRoute() {
  return routes::topRoute<R>(nav());
}

inline provider::Container* root() { return provider::Container::root(); }
inline bl::Web3Wallet* walletState() { return root() ? &root()->notifier(bl::web3WalletProvider) : nullptr; }

}  // namespace korvella::wallet_screens::support

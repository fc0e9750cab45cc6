// Narrow reads of the wallet state, so a screen rebuilds only on its field,
// and the signing wallet: the selected one, or the empty wallet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "business_layer/src/providers/web3/web3_wallet.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// Each reads the latest value: while reloading or after an error, the previous one.
struct Web3WalletSelector {
  using Value = provider::AsyncValue<WalletState>;
  static std::optional<BlockchainNetwork> network(const Value& v);
  static std::optional<WalletTokenBalance> tokenBalance(const Value& v);
  static std::vector<TokenInfo> customTokens(const Value& v);
  static std::optional<double> amount(const Value& v);
  static std::optional<double> bitcoinPrice(const Value& v);
  static std::optional<double> legacyBalance(const Value& v);
  static std::optional<double> segWitBalance(const Value& v);
  static bool loadingBalance(const Value& v);
  static std::optional<std::string> selectedWalletId(const Value& v);
  // The wallet with the selected id, else the first of the list.
  static std::optional<WalletInfo> selectedWallet(const Value& v);
  static std::optional<WalletInfo> walletById(const Value& v, const std::string& walletId);
};

// The selected wallet; the empty wallet when the id names none.
class CurrentWallet : public provider::Notifier<WalletInfo> {
 public:
  WalletInfo build(provider::Ref& ref) override;
};

extern const provider::NotifierProvider<CurrentWallet> currentWalletProvider;

}  // namespace korvella::bl

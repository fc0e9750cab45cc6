// The one state the wallet screens read and act through: the signed-in
// user's wallets, the selection, the dashboard network, the selected
// wallet's custom tokens and its last balances. The chain work and the
// wallet file belong to the wallet core; this decides the order of calls,
// what is remembered in the per-user preferences and how the state changes.
//
// Secrets: the state holds a wallet's `password` only as the core's
// verifier, and nothing here logs or fires a mnemonic, a key or a password.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <qcoro/qcorotask.h>

#include "provider/src/async.h"
#include "web3_wallet/src/models/transfer_records.h"
#include "web3_wallet/src/models/wallet_models.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::bl {

using models::BlockchainNetwork;
using models::TokenInfo;
using web3::WalletInfo;
using web3::WalletTokenBalance;

inline constexpr const char* kWeb3SelectedWalletIdKey = "web3SelectedWalletId";
inline constexpr const char* kWeb3SelectedNetworkKey = "web3SelectedNetwork";
inline constexpr const char* kWeb3WalletCounterKey = "web3WalletAutoIncrementCount";

struct Web3WalletSettings {
  // How long a legacy import may run before the loading notice shows.
  std::chrono::milliseconds loadingNoticeDelay{1000};
};
Web3WalletSettings& web3WalletSettings();

struct WalletState {
  std::vector<WalletInfo> walletInfoList;
  std::vector<TokenInfo> customTokens;
  WalletTokenBalance walletTokenBalance;
  std::optional<std::string> selectedWalletId;
  BlockchainNetwork selectedNetwork = BlockchainNetwork::ethereum;
  double walletAmount = 0;
  std::optional<double> legacyBalance;
  std::optional<double> segWitBalance;
  std::optional<double> bitcoinPrice;

  struct Changes {
    std::optional<std::vector<WalletInfo>> walletInfoList;
    std::optional<std::vector<TokenInfo>> customTokens;
    std::optional<WalletTokenBalance> walletTokenBalance;
    std::optional<std::optional<std::string>> selectedWalletId;
    std::optional<BlockchainNetwork> selectedNetwork;
    std::optional<double> walletAmount;
    std::optional<std::optional<double>> legacyBalance, segWitBalance, bitcoinPrice;
  };
  WalletState copyWith(const Changes& c) const;
  bool operator==(const WalletState&) const = default;

  // The wallet with the selected id, else nullptr.
  const WalletInfo* selected() const;
};

// The reply with an empty token list and an empty page key: "no balances yet,
// but not loading".
WalletTokenBalance emptyTokenBalance();

// A copy of `list` with `wallet` in place of the first one of its id, or appended.
std::vector<WalletInfo> addWalletAndStayUnique(const std::vector<WalletInfo>& list, const WalletInfo& wallet);
// "Wallet <n>" with the next number of the per-user counter, which it uses up.
QCoro::Task<std::string> defaultWalletName();
// 0x addresses compare without regard to case; Base58 and Bitcoin addresses exactly.
bool sameWalletAddress(const std::string& a, const std::string& b);
// The dashboard network whose name equals `stored` exactly; `ethereum` otherwise.
BlockchainNetwork dashboardNetworkFrom(const std::string& stored);

// (total value, token reply, legacy BTC, SegWit BTC, BTC price).
using WalletBalance = std::tuple<double, std::optional<WalletTokenBalance>, double, double, double>;

class Web3Wallet : public provider::AsyncNotifier<WalletState> {
 public:
  QCoro::Task<WalletState> build(provider::Ref& ref) override;

  // The core's error propagates and nothing changes; the name is used up.
  QCoro::Task<> createWallet();
  QCoro::Task<> importWalletByMnemonic(std::string mnemonic);
  QCoro::Task<> importWalletByPrivateKey(std::string privateKey);
  // The core keeps a verifier of the password; the state then carries that verifier.
  QCoro::Task<> saveWalletPassword(std::string walletId, std::string password);
  bool checkWalletExist(const std::string& privateKey) const;
  bool isValidPrivateKey(const std::string& privateKey) const;
  bool isValidMnemonic(const std::string& mnemonic) const;
  // Selects the first remaining wallet (or none) and remembers that choice.
  QCoro::Task<> deleteWallet(std::string walletId);
  // Renames on the service first; a refusal shows a toast and changes nothing.
  QCoro::Task<> updateWalletName(std::string walletId, std::string name);
  QCoro::Task<> setCurrentWallet(std::string walletId);
  QCoro::Task<> syncSelectedWalletId(std::string walletId);
  void switchDashboardNetWork(BlockchainNetwork network);
  void switchTransactionNetWork(BlockchainNetwork network);

  // Balances of the selected wallet (else the first); raises without wallets.
  // A refresh finishing after another wallet was selected is dropped.
  QCoro::Task<> getWalletBalance();
  QCoro::Task<WalletBalance> getWalletTokenBalance(WalletState state);
  QCoro::Task<> addToken(TokenInfo token);
  // Equality with an address of the selected wallet or a custom token:
  // case-insensitive for 0x addresses, exact otherwise.
  bool checkTokenExist(const std::string& text) const;
  QCoro::Task<TokenInfo> getTokenInfo(std::string contractAddress, std::string blockchain);
  QCoro::Task<TokenInfo> getTokenInfoUsingAbi(std::string contractAddress, std::string blockchain);
  bool isValidContractAddress(const std::string& address) const;
  QCoro::Task<web3::BigInt> getEstimateGas(std::string fromAddress);
  QCoro::Task<std::optional<std::string>> sendTokenTransaction(std::string tokenAddress, std::string fromAddress,
                                                               std::string toAddress, BlockchainNetwork network,
                                                               int decimals, double amount);
  QCoro::Task<std::optional<std::string>> sendNftTransaction(std::string contractAddress, std::string fromAddress,
                                                             std::string toAddress, BlockchainNetwork network,
                                                             web3::BigInt tokenId, std::string tokenStandard);
  QCoro::Task<std::optional<web3::NFTMetaData>> getNFTMetaData(std::string address, BlockchainNetwork network);
  QCoro::Task<std::optional<web3::TransferResult>> getTransfersByAddress(std::string address, BlockchainNetwork network,
                                                                         std::optional<std::string> cursor);
  QCoro::Task<std::optional<web3::TransferResult>> getBtcTransfersByAddress(std::string address,
                                                                            std::optional<std::string> cursor);
  QCoro::Task<std::vector<models::TransferInfo>> getSolTransfersByAddress(std::string address,
                                                                          std::optional<std::string> after);

 private:
  QCoro::Task<WalletState> current();
  // Applies `change` to the state as it is now; nothing when it has no value.
  void apply(const std::function<WalletState(const WalletState&)>& change);
  QCoro::Task<> addNewWallet(WalletInfo wallet, std::optional<BlockchainNetwork> network);
  QCoro::Task<> dealWithCachedData();
  const WalletInfo& signingWallet(const WalletState& state) const;

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::AsyncNotifierProvider<Web3Wallet> web3WalletProvider;

}  // namespace korvella::bl

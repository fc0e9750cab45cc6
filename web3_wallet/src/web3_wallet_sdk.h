// The wallet core's single entry point: one chain service per served network
// (in a fixed order), the current one, making and importing wallets (every
// network's address and key from one mnemonic), the password verifier, the
// reads and writes of the signed-in user's wallet database, and the
// migration of wallets that older versions kept in the secure store.
//
// Start-up calls init once; sign-in opens the user's database through
// web3DataBase and the signed-in home's teardown closes it. Everything else
// reaches it through the wallet state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/wallet_records.h"
#include "web3_wallet/src/database/wallet_database.h"
#include "web3_wallet/src/models/wallet_models.h"
#include "web3_wallet/src/services/web3_base_service.h"

namespace korvella::web3 {

struct WalletSdkSettings {
  // PBKDF2-HMAC-SHA256 rounds of a new password verifier (about 0.3 s here).
  int verifierIterations = 300000;
  // The key of the values older versions wrote to the secure store.
  std::string legacyWalletKey = "73914062857391406285739140628573";
};

WalletSdkSettings& walletSdkSettings();

// The one normalisation of a mnemonic (NFKD, split on any white space,
// joined by single blanks) for the wallet id and every seed.
std::string normalizeMnemonic(std::string_view mnemonic);
// Lower-case hex MD5 of the text's UTF-8 bytes.
std::string walletIdOf(std::string_view text);

// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" with a fresh 16-byte salt.
std::string makePasswordVerifier(std::string_view password, int iterations);
bool isPasswordVerifier(std::string_view stored);
// Constant-time comparison; false for a malformed verifier.
bool verifyPassword(std::string_view verifier, std::string_view entry);

// The decryption of the legacy values: Base64 IV ":" Base64 ciphertext,
// AES-256-CBC with PKCS#7, the key text's bytes zero-padded or cut to 32.
class AesUtil {
 public:
  // std::invalid_argument("Invalid combined format") unless exactly two parts;
  // std::runtime_error for a value that does not decrypt.
  static std::string decrypt(std::string_view combined, std::string_view keyText);
};

// Where older versions left their wallets: a namespace of the secure store
// whose entries can be listed, so the client's own keys never count.
class LegacyWalletStore {
 public:
  virtual ~LegacyWalletStore() = default;
  // Every entry (key, stored value) in the store's order;
  // secure_store::SecureStoreError when it cannot be read.
  virtual QCoro::Task<std::vector<std::pair<std::string, std::string>>> list() = 0;
  virtual QCoro::Task<> remove(std::string key) = 0;
};

// The file form: one file per entry in a folder, named by the hex of the key.
class FileLegacyWalletStore : public LegacyWalletStore {
 public:
  explicit FileLegacyWalletStore(QString folder) : folder_(std::move(folder)) {}
  QCoro::Task<std::vector<std::pair<std::string, std::string>>> list() override;
  QCoro::Task<> remove(std::string key) override;
  // The application data folder joined with "legacy-wallets".
  static QString defaultFolder();

 private:
  QString folder_;
};

class Web3WalletSdk {
 public:
  using ServiceList = std::vector<std::pair<BlockchainNetwork, std::unique_ptr<Web3BaseService>>>;

  static Web3WalletSdk& instance();
  Web3WalletSdk();
  ~Web3WalletSdk();

  // Registers ethereum, solana, bsc, polygon and bitcoinLegacy in that
  // order, each initialised with the endpoints, and makes ethereum current.
  Web3WalletSdk& init(const EndpointMap& endpoints);
  bool isInitialized() const { return current_ != nullptr; }
  // std::logic_error before init.
  Web3BaseService& service() const;
  const ServiceList& services() const { return services_; }
  Web3BaseService* serviceFor(BlockchainNetwork network) const;
  // bitcoinSegWit selects the bitcoinLegacy service; std::invalid_argument
  // for all (no service).
  Web3BaseService& switchService(BlockchainNetwork network);

  QCoro::Task<WalletInfo> createWallet(std::string walletName);
  QCoro::Task<WalletInfo> importWalletByMnemonic(std::string mnemonic, std::string walletName, std::string walletId);
  QCoro::Task<WalletInfo> importWalletByPrivateKey(std::string privateKey, std::string walletName);

  // Started, not awaited; a failure is logged.
  void saveWalletDataToDatabase(WalletInfo wallet);
  QCoro::Task<> saveWallestDataToDatabase(std::vector<WalletInfo> wallets);
  QCoro::Task<> saveWalletPassword(std::string walletId, std::string password);
  QCoro::Task<bool> checkWalletPassword(std::string walletId, std::string entry);
  QCoro::Task<std::vector<WalletInfo>> getWallets();
  QCoro::Task<> updateWalletName(std::string walletId, std::string name);
  QCoro::Task<> deleteWalletById(std::string walletId);
  QCoro::Task<> deleteCustomerTokenById(std::string walletId);
  QCoro::Task<> deleteWallets();
  QCoro::Task<> deleteCustomerTokens();
  QCoro::Task<std::vector<models::TokenInfo>> getTokenInfoList(std::string walletId);
  QCoro::Task<models::TokenInfo> insertTokenInfoToDatabase(models::TokenInfo token, std::string walletId);

  // Opens the user's "<prefix>-wallet-2" file and makes it current, closing
  // the one that was; web3DataBaseClose closes it.
  QCoro::Task<> web3DataBase(std::string prefix);
  QCoro::Task<> web3DataBaseClose();

  // The legacy store; the file store of the default folder until replaced.
  void setLegacyStore(std::shared_ptr<LegacyWalletStore> store) { legacyStore_ = std::move(store); }
  LegacyWalletStore& legacyStore() const { return *legacyStore_; }
  // True when the legacy store holds an entry; false when empty or unreadable.
  QCoro::Task<bool> checkExistingData();
  // The signed-in user's legacy wallets with verifiers of their passwords,
  // none of them stored; empty when the store is empty or any step fails.
  QCoro::Task<std::vector<WalletInfo>> loadingExistingData(std::string userKey);

 private:
  QCoro::Task<WalletInfo> deriveWallet(std::string mnemonic, std::string walletName, std::string walletId);

  ServiceList services_;
  Web3BaseService* current_ = nullptr;
  std::shared_ptr<LegacyWalletStore> legacyStore_;
};

}  // namespace korvella::web3

/*
 * Turns a mnemonic or a private key into a wallet with addresses and keys for several networks,
 * and stores, checks and migrates such wallets. init must come first, since derivation and service
 * access throw std::logic_error without it. The create and import methods only build a WalletInfo;
 * a separate save call writes it to the database that web3DataBase selected. Passwords are saved
 * as PBKDF2 verifiers in a text format written and parsed here. loadingExistingData joins these
 * parts: it decrypts legacy entries, imports them, attaches verifiers and returns the wallets
 * unsaved.
 */
#include "web3_wallet/src/web3_wallet_sdk.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sodium.h>

#include <charconv>
#include <stdexcept>

#include "boxes/src/secure_store.h"
#include "extensions/src/logger.h"
#include "web3_wallet/src/services/bitcoin/web3_bitcoin_service.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/services/ethereum/web3_eth_service.h"
#include "web3_wallet/src/services/solana/web3_solana_service.h"
#include "web3_wallet/src/utils/bip39.h"
#include "web3_wallet/src/utils/chain_hash.h"

namespace korvella::web3 {

namespace {

// This prefix helps tell a verifier from a password stored as typed: checkWalletPassword compares
// as plain text whatever parseVerifier refuses.
constexpr std::string_view kVerifierScheme = "pbkdf2-sha256";
constexpr size_t kSaltBytes = 16;
// Part of the stored format: parseVerifier refuses a hash of any other length, so a new value here
// would stop existing verifiers from being recognised.
constexpr size_t kHashBytes = 32;

QByteArray pbkdf2Sha256(std::string_view password, const QByteArray& salt, int iterations) {
  QByteArray out(static_cast<qsizetype>(kHashBytes), '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(kHashBytes),
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return out;
}

// Decodes strictly: a bad character gives nullopt, where Qt's default would skip it. Empty text is
// no error and gives an empty array.
std::optional<QByteArray> fromBase64(const QByteArray& text) {
  auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return std::move(decoded.decoded);
}

struct ParsedVerifier {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

// Splitting on '$' works because Base64 never contains it. In "pbkdf2-sha256$300000$<24
// characters>$<44 characters>" the count becomes 300000, the salt 16 bytes and the hash 32. A
// result guarantees a count of at least 1, a non-empty salt and a hash of kHashBytes.
std::optional<ParsedVerifier> parseVerifier(std::string_view stored) {
  const QList<QByteArray> parts = QByteArray(stored.data(), static_cast<qsizetype>(stored.size())).split('$');
  if (parts.size() != 4 || parts[0] != QByteArray(kVerifierScheme.data(), kVerifierScheme.size())) return std::nullopt;
  ParsedVerifier v;
  // from_chars stops at the first non-digit without an error, so "300000x" is caught only by
  // comparing end with the field's end. A count too large for int is reported in ec.
  const auto [end, ec] = std::from_chars(parts[1].constData(), parts[1].constData() + parts[1].size(), v.iterations);
  if (ec != std::errc() || end != parts[1].constData() + parts[1].size() || v.iterations < 1) return std::nullopt;
  const auto salt = fromBase64(parts[2]);
  const auto hash = fromBase64(parts[3]);
  if (!salt || !hash || salt->isEmpty() || hash->size() != static_cast<qsizetype>(kHashBytes)) return std::nullopt;
  v.salt = *salt;
  v.hash = *hash;
  return v;
}

// Both parameters are taken by value, so they live in the coroutine frame after the caller has
// returned, as saveWalletDataToDatabase needs.
QCoro::Task<> logFailure(QCoro::Task<> task, std::string what) {
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    log::error(what + ": " + e.what());
  }
}

// Files the address and the private key under one key, so either leads to the other. The first
// insert copies label and type because the second moves them.
void putEntry(WalletInfo& wallet, const std::string& key, std::string label, std::string type, std::string address,
              std::string privateKey) {
  wallet.privateKeyMap.insert(key, WalletItem{label, std::move(privateKey), type});
  wallet.addressMap.insert(key, WalletItem{std::move(label), std::move(address), std::move(type)});
}

}  // namespace

// One mutable instance for the process. Stored verifiers carry their own iteration count, so a new
// verifierIterations does not invalidate them.
WalletSdkSettings& walletSdkSettings() {
  static WalletSdkSettings settings;
  return settings;
}

std::string normalizeMnemonic(std::string_view mnemonic) { return Bip39::normalize(mnemonic); }

// The 16 digest bytes become 32 hex digits. The text is hashed exactly as passed, so a mnemonic
// has to be normalised first if spacing is not to change its id.
std::string walletIdOf(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 is not available");
  return toHex(std::span<const uint8_t>(digest, length));
}

// The salt is random, so the same password gives a different text each time: compare through
// verifyPassword, not as strings. iterations must be at least 1, or parseVerifier refuses the
// result.
std::string makePasswordVerifier(std::string_view password, int iterations) {
  QByteArray salt(static_cast<qsizetype>(kSaltBytes), '\0');
  randombytes_buf(salt.data(), kSaltBytes);
  const QByteArray hash = pbkdf2Sha256(password, salt, iterations);
  return std::string(kVerifierScheme) + "$" + std::to_string(iterations) + "$" + salt.toBase64().toStdString() + "$" +
         hash.toBase64().toStdString();
}

bool isPasswordVerifier(std::string_view stored) { return parseVerifier(stored).has_value(); }

// Hashes the entry with the salt and count stored in the verifier, not with the current settings.
// parseVerifier has fixed the stored hash at kHashBytes, which keeps the comparison within both
// buffers.
bool verifyPassword(std::string_view verifier, std::string_view entry) {
  const auto parsed = parseVerifier(verifier);
  if (!parsed) return false;
  const QByteArray hash = pbkdf2Sha256(entry, parsed->salt, parsed->iterations);
  return CRYPTO_memcmp(hash.constData(), parsed->hash.constData(), kHashBytes) == 0;
}

std::string AesUtil::decrypt(std::string_view combined, std::string_view keyText) {
  const QList<QByteArray> parts = QByteArray(combined.data(), static_cast<qsizetype>(combined.size())).split(':');
  if (parts.size() != 2) throw std::invalid_argument("Invalid combined format");
  const auto iv = fromBase64(parts[0]);
  const auto cipher = fromBase64(parts[1]);
  if (!iv || !cipher || iv->size() != 16)
    throw std::runtime_error("the legacy value is not Base64 of an IV and a text");
  std::array<unsigned char, 32> key{};
  std::copy_n(keyText.begin(), std::min<size_t>(keyText.size(), key.size()), key.begin());
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // The 16 spare bytes are the extra block that EVP_DecryptUpdate may need. For 20 bytes of text
  // the ciphertext has 32, of which 12 are padding: the update writes 16 and holds back the last
  // block, the final step checks the padding and writes 4, and plain is cut to 20.
  QByteArray plain(cipher->size() + 16, '\0');
  int written = 0, last = 0;
  const bool ok = ctx &&
                  EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                     reinterpret_cast<const unsigned char*>(iv->constData())) == 1 &&
                  EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
                                    reinterpret_cast<const unsigned char*>(cipher->constData()),
                                    static_cast<int>(cipher->size())) == 1 &&
                  EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last) == 1;
  // Done before ok is tested, so the key copy is cleared on failure too.
  sodium_memzero(key.data(), key.size());
  if (!ok) throw std::runtime_error("the legacy value does not decrypt");
  plain.truncate(written + last);
  // Malformed sequences are replaced, not refused.
  return QString::fromUtf8(plain).toStdString();
}

QString FileLegacyWalletStore::defaultFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("legacy-wallets");
}

QCoro::Task<std::vector<std::pair<std::string, std::string>>> FileLegacyWalletStore::list() {
  std::vector<std::pair<std::string, std::string>> out;
  const QDir dir(folder_);
  // A missing folder means no legacy wallets. A file that exists but does not open throws instead,
  // so that entry is not silently left out.
  if (!dir.exists()) co_return out;
  for (const QString& name : dir.entryList({"*.secret"}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) throw secure_store::SecureStoreError("a legacy wallet entry cannot be read");
    // Chopping the 7 characters of ".secret" from "6162.secret" leaves "6162", the hex of the key
    // "ab".
    const QByteArray key = QByteArray::fromHex(name.chopped(7).toLatin1());
    out.emplace_back(key.toStdString(), file.readAll().toStdString());
  }
  co_return out;
}

QCoro::Task<> FileLegacyWalletStore::remove(std::string key) {
  QFile::remove(QDir(folder_).filePath(QString::fromLatin1(QByteArray::fromStdString(key).toHex()) + ".secret"));
  co_return;
}

Web3WalletSdk& Web3WalletSdk::instance() {
  static Web3WalletSdk sdk;
  return sdk;
}

Web3WalletSdk::Web3WalletSdk()
    : legacyStore_(std::make_shared<FileLegacyWalletStore>(FileLegacyWalletStore::defaultFolder())) {}

Web3WalletSdk::~Web3WalletSdk() = default;

// Builds the whole set in fresh first, so an exception from a service's constructor or init leaves
// the earlier services and current_ in place. A second call destroys the old services, so
// references from service(), serviceFor or switchService must not be kept across it.
Web3WalletSdk& Web3WalletSdk::init(const EndpointMap& endpoints) {
  ServiceList fresh;
  fresh.emplace_back(BlockchainNetwork::ethereum, std::make_unique<Web3EthService>(1));
  fresh.emplace_back(BlockchainNetwork::solana, std::make_unique<Web3SolanaService>());
  fresh.emplace_back(BlockchainNetwork::bsc, std::make_unique<Web3BSCService>());
  fresh.emplace_back(BlockchainNetwork::polygon, std::make_unique<Web3PolygonService>());
  fresh.emplace_back(BlockchainNetwork::bitcoinLegacy, std::make_unique<Web3BitcoinService>());
  for (auto& [network, service] : fresh) {
    service->explorerBaseUrl = chainSettings().explorerBaseUrl;
    service->dataApiKey = chainSettings().dataApiKey;
    service->init(endpoints);
  }
  services_ = std::move(fresh);
  current_ = services_.front().second.get();
  return *this;
}

Web3BaseService& Web3WalletSdk::service() const {
  if (!current_) throw std::logic_error("the wallet is used before init");
  return *current_;
}

// Gives nullptr for a network without a service, and for every network before init.
Web3BaseService* Web3WalletSdk::serviceFor(BlockchainNetwork network) const {
  if (network == BlockchainNetwork::bitcoinSegWit) network = BlockchainNetwork::bitcoinLegacy;
  for (const auto& [n, service] : services_)
    if (n == network) return service.get();
  return nullptr;
}

// current_ changes only after the lookup succeeds, so a refused network leaves the earlier
// selection.
Web3BaseService& Web3WalletSdk::switchService(BlockchainNetwork network) {
  Web3BaseService* found = serviceFor(network);
  if (!found) throw std::invalid_argument("No chain service for " + toString(network));
  current_ = found;
  return *found;
}

// Shared by createWallet and importWalletByMnemonic. The five services from init give six
// derivations, as Bitcoin adds a SegWit one. A failed derivation rethrows at its co_await, so no
// partial wallet is returned.
QCoro::Task<WalletInfo> Web3WalletSdk::deriveWallet(std::string mnemonic, std::string walletName,
                                                    std::string walletId) {
  if (!isInitialized()) throw std::logic_error("the wallet is used before init");
  WalletInfo wallet;
  wallet.walletId = std::move(walletId);
  wallet.walletName = std::move(walletName);
  // Every derivation starts before the first is awaited: the EVM ones run on
  // worker threads while the others run here.
  std::vector<std::pair<BlockchainNetwork, QCoro::Task<AddressAndKey>>> pending;
  for (const auto& [network, service] : services_) {
    pending.emplace_back(network, service->createAddress(mnemonic));
    // The static_cast below relies on init registering a Web3BitcoinService under bitcoinLegacy.
    if (network == BlockchainNetwork::bitcoinLegacy)
      pending.emplace_back(BlockchainNetwork::bitcoinSegWit,
                           static_cast<Web3BitcoinService&>(*service).createSegWitAddress(mnemonic));
  }
  for (auto& [network, task] : pending) {
    auto [address, key] = co_await std::move(task);
    // The SegWit entry is named "Bitcoin", as the legacy one's label reads.
    const std::string label(network == BlockchainNetwork::bitcoinSegWit ? std::string_view("Bitcoin")
                                                                        : blockchainNetworkLabel(network));
    putEntry(wallet, WalletItemMap::keyFor(address, network), label, std::string(blockchainNetworkCode(network)),
             address, std::move(key));
  }
  // Moved only now, because the first loop passes mnemonic to each service in turn.
  wallet.mnemonic = std::move(mnemonic);
  co_return wallet;
}

QCoro::Task<WalletInfo> Web3WalletSdk::createWallet(std::string walletName) {
  std::string mnemonic = Bip39::generateMnemonic(128);
  // Needs its own statement: the call below moves mnemonic, and the order in which arguments are
  // evaluated is not fixed.
  std::string id = walletIdOf(mnemonic);
  co_return co_await deriveWallet(std::move(mnemonic), std::move(walletName), std::move(id));
}

QCoro::Task<WalletInfo> Web3WalletSdk::importWalletByMnemonic(std::string mnemonic, std::string walletName,
                                                              std::string walletId) {
  std::string normal = normalizeMnemonic(mnemonic);
  // normal is a separate string, so the typed text can be cleared before the derivation starts.
  wipe(mnemonic);
  co_return co_await deriveWallet(std::move(normal), std::move(walletName), std::move(walletId));
}

// The id is the hash of the key text as passed, and wallet.mnemonic keeps its default. The loop
// can suspend while it iterates services_, so init must not run until it ends.
QCoro::Task<WalletInfo> Web3WalletSdk::importWalletByPrivateKey(std::string privateKey, std::string walletName) {
  if (!isInitialized()) throw std::logic_error("the wallet is used before init");
  WalletInfo wallet;
  wallet.walletId = walletIdOf(privateKey);
  wallet.walletName = std::move(walletName);
  for (const auto& [network, service] : services_) {
    // Leaves out Bitcoin, so a wallet made from a private key has neither a legacy nor a SegWit
    // entry.
    if (network == BlockchainNetwork::bitcoinLegacy) continue;
    auto [address, key] = co_await service->importAddressFromPrivateKey(privateKey);
    // An empty address means no entry for this network, so the wallet can end with fewer entries
    // or none.
    if (address.empty()) continue;
    putEntry(wallet, WalletItemMap::keyFor(address, network), std::string(blockchainNetworkLabel(network)),
             std::string(blockchainNetworkCode(network)), address, std::move(key));
  }
  co_return wallet;
}

// The lambda takes the wallet as a parameter, which the coroutine frame keeps; a capture would
// vanish with the lambda when this function returns. WalletDatabase::current() is called inside
// the coroutine, so a std::exception from it is logged as well.
void Web3WalletSdk::saveWalletDataToDatabase(WalletInfo wallet) {
  // Statements queue on the database's one connection, so a read issued
  // after this still sees the write.
  auto write = [](WalletInfo w) -> QCoro::Task<> { co_await WalletDatabase::current().insertWallet(std::move(w)); };
  (void)logFailure(write(std::move(wallet)), "saving a wallet failed");
}

QCoro::Task<> Web3WalletSdk::saveWallestDataToDatabase(std::vector<WalletInfo> wallets) {
  co_await WalletDatabase::current().insertWallets(std::move(wallets));
}

// The hash is computed before the first suspension, so it holds the calling thread for the whole
// PBKDF2 run.
QCoro::Task<> Web3WalletSdk::saveWalletPassword(std::string walletId, std::string password) {
  std::string verifier = makePasswordVerifier(password, walletSdkSettings().verifierIterations);
  wipe(password);
  co_await WalletDatabase::current().setWalletPassword(std::move(walletId), std::move(verifier));
}

// An unknown id, an unset password and an empty stored one all give false.
QCoro::Task<bool> Web3WalletSdk::checkWalletPassword(std::string walletId, std::string entry) {
  WalletDatabase& database = WalletDatabase::current();
  const std::vector<WalletInfo> wallets = co_await database.getWallets();
  const auto wallet =
      std::find_if(wallets.begin(), wallets.end(), [&](const WalletInfo& w) { return w.walletId == walletId; });
  if (wallet == wallets.end() || !wallet->password || wallet->password->empty()) co_return false;
  const std::string& stored = *wallet->password;
  if (isPasswordVerifier(stored)) co_return verifyPassword(stored, entry);
  // A password an earlier version stored as typed: it passes once and is
  // replaced by its verifier.
  const bool same = stored.size() == entry.size() && CRYPTO_memcmp(stored.data(), entry.data(), entry.size()) == 0;
  if (!same) co_return false;
  // Awaited, so true is returned only after the write completes; a failed write throws although
  // the password matched. The next check then takes the verifier branch.
  co_await database.setWalletPassword(walletId, makePasswordVerifier(entry, walletSdkSettings().verifierIterations));
  co_return true;
}

QCoro::Task<std::vector<WalletInfo>> Web3WalletSdk::getWallets() {
  co_return co_await WalletDatabase::current().getWallets();
}

QCoro::Task<> Web3WalletSdk::updateWalletName(std::string walletId, std::string name) {
  co_await WalletDatabase::current().updateWalletName(std::move(walletId), std::move(name));
}

// Tokens go first, so a failure there leaves the wallet in place for another attempt. walletId is
// moved only into the last call, as the first still needs it.
QCoro::Task<> Web3WalletSdk::deleteWalletById(std::string walletId) {
  WalletDatabase& database = WalletDatabase::current();
  co_await database.deleteCustomerToken(walletId);
  co_await database.deleteWallet(std::move(walletId));
}

QCoro::Task<> Web3WalletSdk::deleteCustomerTokenById(std::string walletId) {
  co_await WalletDatabase::current().deleteCustomerToken(std::move(walletId));
}

QCoro::Task<> Web3WalletSdk::deleteWallets() {
  WalletDatabase& database = WalletDatabase::current();
  co_await database.deleteCustomerTokens();
  co_await database.deleteWallets();
}

QCoro::Task<> Web3WalletSdk::deleteCustomerTokens() { co_await WalletDatabase::current().deleteCustomerTokens(); }

QCoro::Task<std::vector<models::TokenInfo>> Web3WalletSdk::getTokenInfoList(std::string walletId) {
  const auto rows = co_await WalletDatabase::current().getTokens(std::move(walletId));
  std::vector<models::TokenInfo> out;
  out.reserve(rows.size());
  for (const auto& row : rows) {
    models::TokenInfo token;
    token.address = row.contractAddress;
    token.name = row.name;
    token.symbol = row.symbol;
    token.blockchain = row.blockchain;
    token.thumbnail = row.thumbnail;
    int64_t decimals = 0;
    // The text must be a number from end to end: "18" gives 18, while "" or "18x" leaves
    // token.decimals as constructed.
    const auto [end, ec] = std::from_chars(row.decimals.data(), row.decimals.data() + row.decimals.size(), decimals);
    if (ec == std::errc() && end == row.decimals.data() + row.decimals.size() && !row.decimals.empty())
      token.decimals = decimals;
    token.unitPrice = token.totalPrice = token.balance = 0.0;
    out.push_back(std::move(token));
  }
  co_return out;
}

// Unset texts become empty strings in the stored copy only; the returned token keeps them unset.
QCoro::Task<models::TokenInfo> Web3WalletSdk::insertTokenInfoToDatabase(models::TokenInfo token, std::string walletId) {
  models::TokenInfo stored = token;
  for (auto* text : {&stored.address, &stored.name, &stored.symbol, &stored.blockchain, &stored.thumbnail})
    if (!*text) *text = std::string();
  co_await WalletDatabase::current().insertToken(TokenInfoEntityCompanion::forToken(stored, walletId));
  co_return token;
}

QCoro::Task<> Web3WalletSdk::web3DataBase(std::string prefix) {
  co_await WalletDatabase::openCurrent(std::move(prefix));
}

QCoro::Task<> Web3WalletSdk::web3DataBaseClose() { co_await WalletDatabase::closeCurrent(); }

// Looks only for entries and decrypts nothing, so true does not promise that loadingExistingData
// finds a wallet.
QCoro::Task<bool> Web3WalletSdk::checkExistingData() {
  try {
    co_return !(co_await legacyStore_->list()).empty();
  } catch (const std::exception& e) {
    log::warning(std::string("the legacy wallet store cannot be read: ") + e.what());
  }
  co_return false;
}

// The first pass imports the wallets listed under userKey and collects passwords; as these may
// come before or after the list, they are matched in a second pass. The result is all or nothing:
// a std::exception drops the wallets already imported, and so does a missing init once there is
// one to import. The legacy store itself is not changed.
QCoro::Task<std::vector<WalletInfo>> Web3WalletSdk::loadingExistingData(std::string userKey) {
  std::vector<WalletInfo> wallets;
  try {
    const auto entries = co_await legacyStore_->list();
    const std::string keyText = walletSdkSettings().legacyWalletKey;
    std::map<std::string, std::string> passwords;
    for (const auto& [key, value] : entries) {
      // Runs before the key is looked at, so an entry that does not decrypt ends the migration
      // whatever its key.
      std::string plain = AesUtil::decrypt(value, keyText);
      if (key == userKey) {
        // Not the library's own parse error: it quotes the text, mnemonics included.
        const Json list = Json::parse(plain, nullptr, false);
        wipe(plain);
        // With exceptions turned off, a failed parse gives a discarded value, which is not an
        // array and so ends here too.
        if (!list.is_array()) throw std::runtime_error("the legacy wallet list is not a JSON array");
        for (const Json& element : list) {
          // A missing name, a value that is not a string and an element that is not an object all
          // give "", which counts as absent below.
          const auto text = [&element](const char* name) {
            const auto found = element.find(name);
            return found != element.end() && found->is_string() ? found->get<std::string>() : std::string();
          };
          const std::string name = text("wallet_name");
          // The mnemonic wins when an element has both; an element with neither adds no wallet.
          if (std::string mnemonic = text("mnemonic"); !mnemonic.empty()) {
            std::string id = walletIdOf(normalizeMnemonic(mnemonic));
            wallets.push_back(co_await importWalletByMnemonic(std::move(mnemonic), name, std::move(id)));
          } else if (std::string privateKey = text("private_key"); !privateKey.empty()) {
            wallets.push_back(co_await importWalletByPrivateKey(std::move(privateKey), name));
          }
        }
      } else if (key.find("wallet_password") != std::string::npos) {
        std::string address = key;
        // The prefix has 16 characters: "wallet_password_0xAB" becomes "0xAB" and is filed as
        // "0xAB-ethereum", to be looked up by the address map's key below.
        if (const auto at = address.find("wallet_password_"); at != std::string::npos) address.erase(at, 16);
        passwords[address + "-ethereum"] = std::move(plain);
      } else {
        wipe(plain);
      }
    }
    for (auto& wallet : wallets) {
      for (const auto& [mapKey, item] : wallet.addressMap.entries()) {
        // Passwords are filed under the ethereum key, so other entries cannot match; a wallet
        // without a match gets no password.
        if (item.type != "ethereum") continue;
        if (const auto password = passwords.find(mapKey); password != passwords.end())
          wallet.password = makePasswordVerifier(password->second, walletSdkSettings().verifierIterations);
      }
    }
    for (auto& [address, password] : passwords) wipe(password);
  } catch (const std::exception& e) {
    log::warning(std::string("legacy wallets were not migrated: ") + e.what());
    co_return std::vector<WalletInfo>{};
  }
  co_return wallets;
}

}  // namespace korvella::web3

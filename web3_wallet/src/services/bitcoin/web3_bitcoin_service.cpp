/*
 * Derives Bitcoin keys and addresses from a mnemonic or an imported key, and sends coins. A send
 * checks its input, proves that the key matches the sender, then asks the explorer for the UTXOs
 * and the fee rate. From these it works out fee and change, has the transaction signed and posts
 * it as hex. Each send makes its own HTTP client and keeps nothing for the next one.
 */
#include "web3_wallet/src/services/bitcoin/web3_bitcoin_service.h"

#include <stdexcept>

#include "extensions/src/logger.h"
#include "web3_wallet/src/services/bitcoin/bitcoin_transaction.h"
#include "web3_wallet/src/services/chain_http.h"
#include "web3_wallet/src/utils/bip39.h"

namespace korvella::web3 {

namespace {

// Turns hex into a 32-byte key or throws. The length is checked before the curve check, and both
// failures carry the same message. The decoded buffer is overwritten once its content is in the
// SecureBytes.
SecureBytes keyOf(std::string_view hex) {
  auto bytes = fromHex(hex);
  if (!bytes || bytes->size() != 32) throw std::invalid_argument("Invalid private key");
  SecureBytes key(*bytes);
  std::fill(bytes->begin(), bytes->end(), 0);
  if (!Secp256k1::isValidPrivateKey(key.span())) throw std::invalid_argument("Invalid private key");
  return key;
}

// The two paths differ in their first level, so one mnemonic gives unrelated keys for the two
// accounts.
const char* pathOf(BitcoinAddressType type) {
  return type == BitcoinAddressType::legacy ? "m/44'/0'/0'/0/0" : "m/84'/0'/0'/0/0";
}

}  // namespace

QCoro::Task<std::string> Web3BitcoinService::generatePrivateKey(std::string mnemonic, BitcoinAddressType type) {
  const SecureBytes seed = Bip39::mnemonicToSeed(mnemonic);
  // The seed has to be derived first; after this the mnemonic is gone from this coroutine's own
  // copy.
  wipe(mnemonic);
  const ExtendedKey key = Bip32::derivePath(seed.span(), pathOf(type));
  co_return toHex(key.key.span());
}

QCoro::Task<std::string> Web3BitcoinService::generatePrivateKey(std::string mnemonic) {
  co_return co_await generatePrivateKey(std::move(mnemonic), BitcoinAddressType::legacy);
}

QCoro::Task<AddressAndKey> Web3BitcoinService::createAddress(std::string mnemonic) {
  std::string key = co_await generatePrivateKey(std::move(mnemonic), BitcoinAddressType::legacy);
  // A braced list is evaluated left to right, so the address is computed before key is moved away.
  // Swapping the two would read a moved-from string.
  co_return AddressAndKey{bitcoin::legacyAddress(Secp256k1::publicKey(keyOf(key).span())), std::move(key)};
}

QCoro::Task<AddressAndKey> Web3BitcoinService::createSegWitAddress(std::string mnemonic) {
  std::string key = co_await generatePrivateKey(std::move(mnemonic), BitcoinAddressType::nativeSegWit);
  co_return AddressAndKey{bitcoin::segWitAddress(Secp256k1::publicKey(keyOf(key).span())), std::move(key)};
}

// Gives the legacy address for the key, whichever account it came from. Every exception is
// swallowed and ends in a default AddressAndKey, so the caller has to look at the fields to notice
// a failure.
QCoro::Task<AddressAndKey> Web3BitcoinService::importAddressFromPrivateKey(std::string privateKey) {
  try {
    const SecureBytes key = keyOf(privateKey);
    co_return AddressAndKey{bitcoin::legacyAddress(Secp256k1::publicKey(key.span())), std::move(privateKey)};
  } catch (...) {
  }
  co_return AddressAndKey{};
}

bool Web3BitcoinService::isValidPrivateKey(std::string_view text) const {
  try {
    // The length test demands exactly 64 characters, whatever other spellings fromHex may take.
    return text.size() == 64 && !keyOf(text).empty();
  } catch (...) {
    return false;
  }
}

bool Web3BitcoinService::isValidBitcoinAddress(std::string_view text) const {
  return bitcoin::decodeAddress(text).has_value();
}

QCoro::Task<std::string> Web3BitcoinService::sendTokenTransaction(std::string, int decimals, std::string fromAddress,
                                                                  std::string privateKey, std::string toAddress,
                                                                  double amount) {
  if (!isValidBitcoinAddress(fromAddress) || !isValidBitcoinAddress(toAddress))
    throw std::invalid_argument("Invalid Bitcoin address");
  if (!isValidPrivateKey(privateKey)) throw std::invalid_argument("Invalid private key");
  // Written as a negation so that NaN, for which every comparison is false, is refused as well.
  if (!(amount > 0)) throw std::invalid_argument("Amount must be greater than 0");

  BitcoinApiService api(makeChainClient());
  const BigInt satoshi = BigIntUtil::multiplyByDecimals(decimals, amount);
  const SecureBytes key = keyOf(privateKey);
  // key holds its own bytes by now; nothing below may use privateKey.
  wipe(privateKey);
  const CompressedPublicKey publicKey = Secp256k1::publicKey(key.span());
  // The validity check above ran the same decode, so the optional holds a value.
  const bitcoin::DecodedAddress from = *bitcoin::decodeAddress(fromAddress);
  const std::string own =
      from.kind == bitcoin::ScriptKind::p2wpkh ? bitcoin::segWitAddress(publicKey) : bitcoin::legacyAddress(publicKey);
  // Inputs of another owner could never be signed; the explorer would refuse them.
  if (own != fromAddress) throw std::invalid_argument("The private key does not belong to the sender address");

  const QString base = QString::fromStdString(explorerBaseUrl);
  const Json list = co_await api.getJson(base + "/address/" + *pathSegment(SegmentKind::bitcoinAddress, fromAddress) +
                                         "/utxo");
  if (!list.is_array()) throw ApiProviderException("invalid request", 200);
  std::vector<bitcoin::Utxo> utxos;
  BigInt total = 0;
  for (const auto& item : list) {
    // A missing key reads as null and fails the type test just like a wrong type, so the get calls
    // below cannot throw for it.
    if (!item.is_object() || !item.value("txid", Json()).is_string() || !item.value("vout", Json()).is_number_unsigned() ||
        !item.value("value", Json()).is_number_unsigned())
      throw ApiProviderException("invalid request", 200);
    utxos.push_back({item["txid"].get<std::string>(), item["vout"].get<uint32_t>(), item["value"].get<uint64_t>()});
    total += utxos.back().value;
  }
  if (total <= 0) co_return std::string();

  const bitcoin::DecodedAddress to = *bitcoin::decodeAddress(toAddress);
  const Json fees = co_await api.getJson(base + "/v1/fees/recommended");
  if (!fees.is_object() || !fees.value("halfHourFee", Json()).is_number()) throw ApiProviderException("invalid request", 200);
  // The fee rule as the library keeps it: a rate per kilobyte.
  const auto rate = static_cast<uint64_t>(fees["halfHourFee"].get<double>() * 1024);
  // The change script is counted even if change is dropped later, because the fee must be known
  // before the change is.
  const uint64_t size = bitcoin::estimateVirtualSize(utxos.size(), from.kind, {to.script, from.script});
  // With a halfHourFee of 10 the rate is 10240, and 141 virtual bytes cost 1443840 / 1000 = 1443
  // satoshi, rounded down.
  const BigInt fee = BigInt(size) * rate / 1000;
  const BigInt change = total - satoshi - fee;
  if (change < 0) co_return std::string();

  std::vector<bitcoin::TxOutput> outputs{{static_cast<uint64_t>(satoshi), to.script}};
  // A change of 547 gets an output; 546 does not and adds to the real fee, which the logged fee
  // leaves out.
  if (change > kDustLimit) outputs.push_back({static_cast<uint64_t>(change), from.script});
  const bitcoin::Transaction tx = bitcoin::buildSignedTransaction(utxos, from.kind, std::move(outputs), key);
  log::info("Bitcoin send of " + satoshi.str() + " satoshi, fee " + fee.str() + ", " + std::to_string(utxos.size()) +
            " inputs");
  dal::HeaderMap headers;
  dal::setHeader(headers, "Content-Type", "application/json");
  co_return co_await api.post(base + "/tx", toHex(tx.serialize()), std::move(headers));
}

// Ignores its arguments and gives the same empty text as a send without enough funds.
QCoro::Task<std::string> Web3BitcoinService::sendNftTransaction(std::string, std::string, std::string, std::string,
                                                                BigInt, std::string) {
  co_return std::string();
}

}  // namespace korvella::web3

/*
 * Derives EVM keys and addresses, prices gas and sends native coins, tokens and NFTs on the chain
 * given by chainId. initClient must run first, as node calls go through the client it creates. A
 * send checks its input, fetches a price suggestion, estimates gas for contract calls, and ends in
 * sendTransaction, which finds the nonce, signs and submits. Price and gas lookups fall back step
 * by step to fixed defaults, whereas bad input and a failed submission throw.
 */
#include "web3_wallet/src/services/ethereum/web3_eth_service.h"

#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "extensions/src/logger.h"
#include "web3_wallet/src/services/chain_http.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/utils/bip39.h"
#include "web3_wallet/src/utils/hd_keys.h"

namespace korvella::web3 {

using evm::GasConfig;
using evm::GasPriceSuggestion;
using evm::kGwei;
using evm::TransactionParams;

namespace {

// The BIP-44 path with Ethereum's coin type 60: first account, external chain, first address.
constexpr const char* kEvmPath = "m/44'/60'/0'/0/0";
// Decides only how gasPriceFromNode asks for prices; chain ids not listed use eth_gasPrice.
constexpr std::array<int, 7> kEip1559Chains = {1, 5, 137, 80001, 42161, 10, 43114};
// Where getEstimateGas sends its probe of 1 ETH.
constexpr const char* kEstimateProbeAddress = "0x2CfF890f0378a11913B6129B2E97417a2c302680";

SecureBytes keyOrThrow(std::string_view text) {
  auto key = evm::parsePrivateKey(text);
  if (!key) throw std::invalid_argument("Invalid private key");
  return std::move(*key);
}

evm::Address addressOrThrow(std::string_view text) {
  const auto address = evm::parseAddress(text);
  if (!address) throw std::invalid_argument("Invalid Ethereum address");
  return *address;
}

// A gas-station number times `scale`, truncated; nullopt when it is not a number.
std::optional<BigInt> scaled(const dal::Json& value, double scale) {
  if (!value.is_number()) return std::nullopt;
  const double v = std::trunc(value.get<double>() * scale);
  // NaN, infinities and negative numbers stop here, since converting them to uint64_t has no
  // defined result.
  if (!std::isfinite(v) || v < 0) return std::nullopt;
  return BigInt(static_cast<uint64_t>(v));
}

// Adds nothing, a quarter and a half: 20 gwei gives 20, 25 and 30. The standard price is thus 25
// per cent above the price passed in.
GasPriceSuggestion legacySteps(const BigInt& p) { return {p, p + p / 4, p + p / 2, false, std::nullopt}; }

// What the worker thread hands back: the key as hex, or a non-empty error text.
struct Derived {
  std::string key;
  std::string error;
};

}  // namespace

evm::EvmRpcClient& Web3EthService::client() const {
  if (!client_) throw std::logic_error("the EVM service is used before init");
  return *client_;
}

// Throws for a chain id without a node. An existing client is kept on a repeated call, so its URL
// stays the one looked up when it was created.
void Web3EthService::initClient() {
  Web3BaseService::initClient();
  const auto url = chainSettings().evmRpcUrl(chainId);
  if (!url) throw std::invalid_argument("no EVM node for chain id " + std::to_string(chainId));
  if (!client_) client_ = std::make_unique<evm::EvmRpcClient>(webClient(), *url);
}

QCoro::Task<std::string> Web3EthService::generatePrivateKey(std::string mnemonic) {
  // The seed's 2048 PBKDF2 rounds would stall the event loop.
  QFuture<Derived> running = QtConcurrent::run([phrase = std::move(mnemonic)]() mutable {
    Derived out;
    try {
      const SecureBytes seed = Bip39::mnemonicToSeed(phrase);
      out.key = toHex(Bip32::derivePath(seed.span(), kEvmPath).key.span());
    } catch (const std::exception& e) {
      out.error = e.what();
    }
    // Reached after success and failure alike, because the catch above ends the exception;
    // `mutable` lets the lambda wipe its own copy of the phrase.
    wipe(phrase);
    return out;
  });
  Derived derived = co_await running;
  // Errors cross the thread as text, so whatever type was thrown in the worker arrives here as
  // std::runtime_error.
  if (!derived.error.empty()) throw std::runtime_error(derived.error);
  co_return std::move(derived.key);
}

QCoro::Task<AddressAndKey> Web3EthService::createAddress(std::string mnemonic) {
  std::string key = co_await generatePrivateKey(std::move(mnemonic));
  std::string address = getWalletAddress(key);
  co_return AddressAndKey{std::move(address), std::move(key)};
}

std::string Web3EthService::getWalletAddress(std::string_view privateKey) const {
  return evm::checksumAddress(evm::addressOfKey(keyOrThrow(privateKey).span()));
}

// Does not throw for a bad key: the answer is then an empty address and key, which the caller has
// to check for.
QCoro::Task<AddressAndKey> Web3EthService::importAddressFromPrivateKey(std::string privateKey) {
  try {
    // Computed before the key is moved into the result on the next line.
    std::string address = getWalletAddress(privateKey);
    co_return AddressAndKey{std::move(address), std::move(privateKey)};
  } catch (...) {
  }
  co_return AddressAndKey{};
}

bool Web3EthService::isValidPrivateKey(std::string_view text) const { return evm::parsePrivateKey(text).has_value(); }

// The count is read at "latest", so transactions still pending are not in it. A failed query is
// logged and gives 0 instead of an exception.
QCoro::Task<uint64_t> Web3EthService::getNonce(std::string address) {
  try {
    const BigInt count = co_await client().getTransactionCount(address);
    co_return static_cast<uint64_t>(count);
  } catch (const std::exception& e) {
    log::warning(std::string("nonce query failed, using 0: ") + e.what());
  }
  co_return uint64_t{0};
}

QCoro::Task<std::string> Web3EthService::sendTokenTransaction(std::string contractAddress, int decimals,
                                                              std::string fromAddress, std::string privateKey,
                                                              std::string toAddress, double amount) {
  if (!isValidEthereumAddress(fromAddress) || !isValidEthereumAddress(toAddress))
    throw std::invalid_argument("Invalid Ethereum address");
  if (!isValidPrivateKey(privateKey)) throw std::invalid_argument("Invalid private key");
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(amount > 0)) throw std::invalid_argument("Amount must be greater than 0");
  // Converts to the token's smallest unit: 1.5 with 6 decimals becomes 1500000.
  BigInt units = BigIntUtil::multiplyByDecimals(decimals, amount);
  // A native coin is listed under its network's name in place of a contract.
  const bool native = contractAddress.find("ethereum") != std::string::npos ||
                      contractAddress.find("bsc") != std::string::npos ||
                      contractAddress.find("polygon") != std::string::npos;
  // A hex contract address cannot match by chance, as each of the three names has letters outside
  // a to f.
  if (native)
    co_return co_await sendETH(std::move(units), std::move(privateKey), std::move(fromAddress), std::move(toAddress));
  co_return co_await sendERC20(std::move(units), std::move(contractAddress), std::move(privateKey),
                               std::move(fromAddress), std::move(toAddress));
}

QCoro::Task<std::string> Web3EthService::sendNftTransaction(std::string contractAddress, std::string fromAddress,
                                                            std::string privateKey, std::string toAddress,
                                                            BigInt tokenId, std::string tokenStandard) {
  if (!isValidEthereumAddress(fromAddress) || !isValidEthereumAddress(toAddress))
    throw std::invalid_argument("Invalid Ethereum address");
  if (!isValidPrivateKey(privateKey)) throw std::invalid_argument("Invalid private key");
  // The standard's name must match exactly, including case; any other text throws before a request
  // is made.
  if (tokenStandard == "ERC1155")
    co_return co_await sendErc1155(std::move(contractAddress), std::move(privateKey), std::move(fromAddress),
                                   std::move(toAddress), std::move(tokenId));
  if (tokenStandard == "ERC721")
    co_return co_await sendERC721(std::move(contractAddress), std::move(privateKey), std::move(fromAddress),
                                  std::move(toAddress), std::move(tokenId));
  throw std::invalid_argument("Unsupported token standard: " + tokenStandard);
}

QCoro::Task<std::string> Web3EthService::sendETH(BigInt amount, std::string privateKey, std::string from,
                                                 std::string to) {
  const GasPriceSuggestion suggestion = co_await getGasPriceSuggestion();
  // Uses the legacy form on every chain. If the suggestion is EIP-1559, `standard` holds the
  // tier's maximum fee, which serves as the gas price. No estimate is made, since 21000 is the
  // cost of a plain transfer.
  GasConfig gas = GasConfig::standard(suggestion.standard, 21000);
  co_return co_await sendTransaction(
      TransactionParams::eth(std::move(amount), std::move(from), std::move(gas), std::move(to)), std::move(privateKey));
}

QCoro::Task<std::string> Web3EthService::sendERC20(BigInt amount, std::string contract, std::string privateKey,
                                                   std::string from, std::string to) {
  const GasPriceSuggestion suggestion = co_await getGasPriceSuggestion();
  // getGasConfig keeps EIP-1559 fees when the suggestion has them. The 60000 is provisional:
  // sendWithEstimate replaces it with the estimated limit.
  co_return co_await sendWithEstimate(
      TransactionParams::erc20(std::move(contract), std::move(from), suggestion.getGasConfig(60000), std::move(to),
                               std::move(amount)),
      std::move(privateKey));
}

QCoro::Task<std::string> Web3EthService::sendERC721(std::string contract, std::string privateKey, std::string from,
                                                    std::string to, BigInt tokenId) {
  const GasPriceSuggestion suggestion = co_await getGasPriceSuggestion();
  // Priced as a legacy transaction even where the suggestion has EIP-1559 tiers; sendWithEstimate
  // replaces the 85000.
  co_return co_await sendWithEstimate(
      TransactionParams::erc721(std::move(contract), std::move(from), GasConfig::standard(suggestion.standard, 85000),
                                std::move(to), std::move(tokenId)),
      std::move(privateKey));
}

QCoro::Task<std::string> Web3EthService::sendErc1155(std::string contract, std::string privateKey, std::string from,
                                                     std::string to, BigInt tokenId) {
  const GasPriceSuggestion suggestion = co_await getGasPriceSuggestion();
  co_return co_await sendWithEstimate(
      TransactionParams::erc1155(std::move(contract), std::move(from), GasConfig::standard(suggestion.standard, 85000),
                                 std::move(to), std::move(tokenId)),
      std::move(privateKey));
}

// Changes only the gas limit and leaves the fees as chosen. When the node cannot estimate,
// estimateGas supplies the default limit, so the send still goes on.
QCoro::Task<std::string> Web3EthService::sendWithEstimate(TransactionParams params, std::string privateKey) {
  const evm::GasEstimateResult estimate = co_await estimateGas(params);
  GasConfig gas = params.gasConfig.copyWith(estimate.gasLimit);
  co_return co_await sendTransaction(params.copyWith(std::nullopt, std::move(gas), std::nullopt),
                                     std::move(privateKey));
}

// Both estimateGas and sendTransaction build their call data here, so the gas is estimated for the
// same call that is later signed. nullopt marks a native transfer, which has no call data.
std::optional<Bytes> Web3EthService::callDataOf(const TransactionParams& params) {
  // Returns a reference into `params`, which outlives its use in the cases below.
  auto need = [](const std::optional<BigInt>& value) -> const BigInt& {
    if (!value) throw std::invalid_argument("the transfer has no amount or token id");
    return *value;
  };
  switch (params.tokenType) {
    case evm::TokenType::eth:
      return std::nullopt;
    case evm::TokenType::erc20:
      return evm::erc20TransferData(addressOrThrow(params.to), need(params.tokenAmount));
    case evm::TokenType::erc721:
      return evm::erc721TransferData(addressOrThrow(params.from), addressOrThrow(params.to), need(params.tokenId));
    case evm::TokenType::erc1155:
      return evm::erc1155TransferData(addressOrThrow(params.from), addressOrThrow(params.to), need(params.tokenId));
  }
  return std::nullopt;
}

QCoro::Task<std::string> Web3EthService::sendTransaction(TransactionParams params, std::string privateKey) {
  // A nonce already set in the parameters is used as it is, without asking the node.
  const uint64_t nonce = params.nonce ? *params.nonce : co_await getNonce(params.from);
  std::optional<Bytes> data = callDataOf(params);
  const evm::UnsignedTransaction tx =
      params.copyWith(std::nullopt, std::nullopt, nonce).toWeb3Transaction(std::move(data));
  const SecureBytes key = keyOrThrow(privateKey);
  // The text form is wiped once the key bytes are parsed, before the wait on the network, so it
  // does not sit in the suspended coroutine.
  wipe(privateKey);
  // The chain id goes into the signed digest, so it must be that of the node the client talks to.
  const Bytes raw = evm::signTransaction(tx, static_cast<uint64_t>(chainId), key.span());
  co_return co_await client().sendRawTransaction(raw);
}

// --- Fees and gas ---

bool Web3EthService::supportsEIP1559() const {
  return std::find(kEip1559Chains.begin(), kEip1559Chains.end(), chainId) != kEip1559Chains.end();
}

// Gives 20, 25 and 30 gwei.
GasPriceSuggestion Web3EthService::defaultGasPrice() { return legacySteps(20 * kGwei); }

// Tries the gas station, then the node, then the fixed defaults. Failures are logged rather than
// thrown, so a price lookup does not stop a send.
QCoro::Task<GasPriceSuggestion> Web3EthService::getGasPriceSuggestion() {
  try {
    if (auto fromApi = co_await gasPriceFromApi()) co_return std::move(*fromApi);
    co_return co_await gasPriceFromNode();
  } catch (const std::exception& e) {
    log::warning(std::string("gas price: using the defaults: ") + e.what());
  }
  co_return defaultGasPrice();
}

// nullopt sends the caller on to the node; it stands for a chain without a case here, an unusable
// answer or a failed request.
QCoro::Task<std::optional<GasPriceSuggestion>> Web3EthService::gasPriceFromApi() {
  try {
    switch (chainId) {
      case 1:
        co_return co_await ethereumGasPrice();
      case 56:
        // Fixed prices, without a request; chain 56 therefore does not reach the node's price
        // through getGasPriceSuggestion.
        co_return GasPriceSuggestion{5 * kGwei, 10 * kGwei, 20 * kGwei, false, std::nullopt};
      case 137:
        co_return co_await polygonGasPrice();
      default:
        break;
    }
  } catch (const std::exception& e) {
    log::warning(std::string("gas station failed: ") + e.what());
  }
  co_return std::nullopt;
}

QCoro::Task<QByteArray> Web3EthService::gasStationGet(std::string url) {
  dal::RequestOptions options;
  options.path = QString::fromStdString(url);
  dal::setHeader(options.headers, "Accept", "application/json");
  // Ten seconds for each phase, not for the request as a whole.
  options.connectTimeout = options.sendTimeout = options.receiveTimeout = std::chrono::seconds(10);
  const ChainAnswer answer = co_await sendChainRequest(webClient(), std::move(options));
  // The throw is caught in gasPriceFromApi, which logs it and lets the node be asked instead.
  if (answer.status != 200) throw std::runtime_error("gas station status " + std::to_string(answer.status));
  co_return answer.body;
}

QCoro::Task<std::optional<GasPriceSuggestion>> Web3EthService::ethereumGasPrice() {
  const QByteArray body = co_await gasStationGet(chainSettings().ethGasStationHost + "/api/ethgasAPI.json");
  // With exceptions turned off, malformed JSON yields a discarded value, which the is_object test
  // below also rejects.
  const dal::Json json = dal::Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
  if (!json.is_object()) co_return std::nullopt;
  // Tenths of a gwei.
  const auto slow = scaled(json.value("safeLow", dal::Json()), 1e8);
  // A reading of 250 becomes 250 * 1e8 = 25000000000 wei, which is 25 gwei.
  const auto standard = scaled(json.value("standard", dal::Json()), 1e8);
  const auto fast = scaled(json.value("fast", dal::Json()), 1e8);
  // One missing or non-numeric price discards the whole answer, so speeds from different sources
  // are not mixed.
  if (!slow || !standard || !fast) co_return std::nullopt;
  co_return GasPriceSuggestion{*slow, *standard, *fast, false, std::nullopt};
}

QCoro::Task<std::optional<GasPriceSuggestion>> Web3EthService::polygonGasPrice() {
  const QByteArray body = co_await gasStationGet(chainSettings().polygonGasStationHost + "/v2");
  const dal::Json json = dal::Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
  if (!json.is_object()) co_return std::nullopt;
  // Reads one speed with its two fees, given in gwei: 30.5 becomes 30500000000 wei. A tier lacking
  // either fee counts as missing.
  auto tier = [&json](const char* name) -> std::optional<evm::EIP1559GasPrice> {
    const dal::Json t = json.value(name, dal::Json());
    if (!t.is_object()) return std::nullopt;
    const auto maxFee = scaled(t.value("maxFee", dal::Json()), 1e9);
    const auto priority = scaled(t.value("maxPriorityFee", dal::Json()), 1e9);
    if (!maxFee || !priority) return std::nullopt;
    return evm::EIP1559GasPrice{*maxFee, *priority};
  };
  const auto slow = tier("safeLow"), standard = tier("standard"), fast = tier("fast");
  if (!slow || !standard || !fast) co_return std::nullopt;
  // The plain prices repeat the maximum fees, so callers that read only `standard`, such as
  // sendETH, still get a usable price.
  co_return GasPriceSuggestion{slow->maxFeePerGas, standard->maxFeePerGas, fast->maxFeePerGas, true,
                               evm::EIP1559GasPrices{*slow, *standard, *fast}};
}

QCoro::Task<GasPriceSuggestion> Web3EthService::gasPriceFromNode() {
  try {
    if (supportsEIP1559()) co_return co_await eip1559GasPrice();
    co_return co_await legacyGasPrice();
  } catch (...) {
  }
  co_return defaultGasPrice();
}

QCoro::Task<GasPriceSuggestion> Web3EthService::eip1559GasPrice() {
  std::optional<BigInt> baseFee;
  try {
    const dal::Json block = co_await client().getLatestBlock();
    const dal::Json fee = block.is_object() ? block.value("baseFeePerGas", dal::Json()) : dal::Json();
    // A block without a base fee, or with an unreadable one, gives 0 and so takes the legacy route
    // below.
    baseFee = fee.is_string() ? evm::fromQuantity(fee.get<std::string>()).value_or(0) : BigInt(0);
  } catch (...) {
  }
  // Stands after the try block because co_await is not allowed inside a catch handler.
  if (!baseFee || *baseFee == 0) co_return co_await legacyGasPrice();
  // Twice the base fee plus the tip: a base fee of 30 gwei gives maximum fees of 61, 62 and 63
  // gwei. As the base fee grows by at most an eighth per block, doubling covers five full blocks
  // in a row (1.125^5 is about 1.80).
  const evm::EIP1559GasPrice slow{*baseFee * 2 + kGwei, kGwei};
  const evm::EIP1559GasPrice standard{*baseFee * 2 + 2 * kGwei, 2 * kGwei};
  const evm::EIP1559GasPrice fast{*baseFee * 2 + 3 * kGwei, 3 * kGwei};
  co_return GasPriceSuggestion{slow.maxFeePerGas, standard.maxFeePerGas, fast.maxFeePerGas, true,
                               evm::EIP1559GasPrices{slow, standard, fast}};
}

QCoro::Task<GasPriceSuggestion> Web3EthService::legacyGasPrice() {
  try {
    const BigInt price = co_await client().gasPrice();
    co_return legacySteps(price);
  } catch (...) {
  }
  co_return defaultGasPrice();
}

// Asks the node to simulate the transfer. On success the limit has a margin over the estimate:
// 50000 gives 60000. On failure, unusable addresses included, both numbers are the default for the
// kind of transfer, with no margin added.
QCoro::Task<evm::GasEstimateResult> Web3EthService::estimateGas(TransactionParams params) {
  try {
    const std::optional<Bytes> data = callDataOf(params);
    dal::Json call{{"from", params.from},
                   {"to", params.contractAddress ? *params.contractAddress : params.to},
                   {"value", evm::toQuantity(params.value)}};
    // Left out for a native transfer, for which callDataOf returns nullopt.
    if (data && !data->empty()) call["data"] = "0x" + toHex(*data);
    const BigInt estimate = co_await client().estimateGas(std::move(call));
    co_return evm::GasEstimateResult::success(estimate);
  } catch (const std::exception& e) {
    log::warning(std::string("gas estimate failed, using the default limit: ") + e.what());
  }
  const BigInt fallback = params.getDefaultGasLimit();
  co_return evm::GasEstimateResult{fallback, fallback};
}

// Returns a fee in wei, not an amount of gas: the estimate without its margin times the standard
// price. 21000 gas at 25 gwei gives 525000 gwei, or 0.000525 ETH.
QCoro::Task<BigInt> Web3EthService::getEstimateGas(std::string sender) {
  const BigInt price = (co_await getGasPriceSuggestion()).standard;
  // The price only completes the config; estimateGas does not send it to the node.
  const TransactionParams probe = TransactionParams::eth(BigIntUtil::multiplyByDecimals(18, 1), std::move(sender),
                                                         GasConfig::standard(price, 21000), kEstimateProbeAddress);
  const evm::GasEstimateResult estimate = co_await estimateGas(probe);
  co_return estimate.estimatedGas* price;
}

}  // namespace korvella::web3

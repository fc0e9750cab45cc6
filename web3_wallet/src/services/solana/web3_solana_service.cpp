/*
 * Derives and reads Solana keys, queries balances, and sends SOL, SPL tokens and collectibles
 * through one RPC client. initServiceConfig stores the node address and initClient builds the
 * client from it, so they run in that order before a query or send. A send turns the key text into
 * a pair, checks addresses and balances, builds instructions and ends in signAndSend. Amounts
 * travel as BigInt base units and narrow to 64 bits just before an instruction is built. The send
 * methods log exceptions and give an empty string, while the balance queries throw.
 */
#include "web3_wallet/src/services/solana/web3_solana_service.h"

#include <QtCore/QByteArray>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "extensions/src/logger.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/utils/base_encoding.h"
#include "web3_wallet/src/utils/bip39.h"
#include "web3_wallet/src/utils/chain_hash.h"

namespace korvella::web3 {

namespace {

// Sends of SOL, tokens and collectibles alike stop below this balance, since the sender pays the
// network fee in lamports. Exactly 1000000 passes, as the checks use <.
constexpr uint64_t kMinimumSendLamports = 1000000;  // 0.001 SOL

// Both lengths hold the seed in their first 32 bytes; the rest of the 64-byte form is the public
// key, which fromSeed works out again. hexForm changes only the error text, and the messages give
// the length but no key material.
Ed25519KeyPair pairOf(std::span<const uint8_t> bytes, bool hexForm) {
  if (bytes.size() == 64) return Ed25519KeyPair::fromSeed(bytes.subspan(0, 32));
  if (bytes.size() == 32) return Ed25519KeyPair::fromSeed(bytes);
  if (hexForm) throw std::invalid_argument("无效的Hex密钥长度: " + std::to_string(bytes.size()) + " 字节");
  throw std::invalid_argument("无效的密钥长度: " + std::to_string(bytes.size()) + " 字节，期望32或64字节");
}

Ed25519KeyPair fromJsonArray(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, which fails the array test
  // just as an object or a number does.
  const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  // nlohmann's own messages quote the input, so none of them is passed on.
  if (!json.is_array()) throw std::invalid_argument("不是JSON数组");
  SecureBytes bytes(json.size());
  for (size_t i = 0; i < json.size(); ++i) {
    // 256, -1 and 1.5 are all refused before the cast could turn them into some other byte and so
    // into a different key.
    if (!json[i].is_number_integer() || json[i].get<int64_t>() < 0 || json[i].get<int64_t>() > 255)
      throw std::invalid_argument("JSON数组的元素不是字节");
    bytes[i] = static_cast<uint8_t>(json[i].get<int>());
  }
  return pairOf(bytes.span(), false);
}

Ed25519KeyPair fromHexText(std::string_view text) {
  // After the optional prefix, 64 digits give a 32-byte seed and 128 digits the 64-byte form.
  if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") text.remove_prefix(2);
  const auto even = text.substr(0, text.size() / 2 * 2);
  const auto decoded = fromHex(even);
  if (!decoded) throw std::invalid_argument("无效的Hex字符");
  SecureBytes bytes(*decoded);
  return pairOf(bytes.span(), true);
}

// For log text only: the double and the stream's six significant digits lose precision, so
// 1234567890 lamports show as 1.23457.
std::string shownAmount(const BigInt& units, int decimals) {
  std::ostringstream out;
  out << static_cast<double>(units) / std::pow(10.0, decimals);
  return out.str();
}

// Instruction amounts are unsigned 64-bit. A value outside 0 to 2^64 - 1 gives nullopt, on which
// the transfers return an empty string before building an instruction.
std::optional<uint64_t> toU64(const BigInt& value) {
  if (value < 0 || value > std::numeric_limits<uint64_t>::max()) return std::nullopt;
  return static_cast<uint64_t>(value);
}

std::string base64(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
      .toBase64()
      .toStdString();
}

}  // namespace

// Tries the forms in turn: a leading '[' commits to the JSON array, then comes Base58, then hex.
// Parse errors leave as std::invalid_argument with the outer prefix; those of the hex step carry
// the inner prefix as well, since hex is the last form tried.
Ed25519KeyPair KeypairUtils::fromPrivateKey(std::string_view text) {
  try {
    std::string_view trimmed = text;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.remove_prefix(1);
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.remove_suffix(1);
    if (!trimmed.empty() && trimmed.front() == '[') return fromJsonArray(trimmed);
    if (auto decoded = base58Decode(text)) {
      SecureBytes bytes(*decoded);
      std::fill(decoded->begin(), decoded->end(), 0);
      // Hex text can also be valid Base58 when it has no 0 digit, so the length decides. 64 such
      // digits decode to about 47 bytes, match neither size and go on to the hex step.
      if (bytes.size() == 64 || bytes.size() == 32) return pairOf(bytes.span(), false);
    }
    try {
      return fromHexText(text);
    } catch (const std::exception& error) {
      throw std::invalid_argument(std::string("无法解析私钥字符串。请确保私钥格式正确（Base58、Hex或JSON数组）。错误: ") +
                                  error.what());
    }
  } catch (const std::exception& error) {
    throw std::invalid_argument(std::string("解析私钥失败: ") + error.what());
  }
}

bool KeypairUtils::isValidAddress(std::string_view text) { return solana::parsePublicKey(text).has_value(); }

// SOL has 9 decimals, so 1.5 SOL becomes 1500000000 lamports.
SolTransferParams SolTransferParams::fromSol(std::string recipient, std::string privateKey, double amount) {
  return SolTransferParams{std::move(privateKey), std::move(recipient), BigIntUtil::multiplyByDecimals(9, amount)};
}

// The private key stays out of this text, because transferSol writes it to the log.
std::string SolTransferParams::toString() const {
  return "SolTransferParams( recipient: " + recipient + ", amount: " + shownAmount(lamports, 9) + " SOL)";
}

SplTransferParams SplTransferParams::fromAmount(int decimals, std::string mint, std::string recipient,
                                                std::string privateKey, double amount) {
  return SplTransferParams{std::move(privateKey), std::move(recipient), std::move(mint),
                           BigIntUtil::multiplyByDecimals(decimals, amount), decimals};
}

std::string SplTransferParams::toString() const {
  return "SplTransferParams(, mint: " + mint + ", recipient: " + recipient + ", amount: " +
         shownAmount(amount, decimals) + ")";
}

void Web3SolanaService::initServiceConfig(const EndpointMap& endpoints) {
  const auto entry = endpoints.find(BlockchainNetwork::solana);
  if (entry == endpoints.end()) throw std::invalid_argument("the endpoint map has no solana entry");
  setConfig(ServiceConfig{entry->second.nodeApi, chainSettings().walletAssembleUrl()});
}

void Web3SolanaService::initClient() {
  // The base runs first, before webClient() is handed to the RPC client. A second call throws
  // std::logic_error and keeps the existing client.
  Web3BaseService::initClient();
  if (rpcClient_) throw std::logic_error("the Solana RPC client is already set");
  if (!config().nodeRpcUrl || config().nodeRpcUrl->empty()) throw std::invalid_argument("no Solana node address");
  rpcClient_ = std::make_unique<solana::SolanaRpcClient>(webClient(), *config().nodeRpcUrl);
}

// The result is the Base58 secret key, the form that isValidPrivateKey and
// importAddressFromPrivateKey accept.
QCoro::Task<std::string> Web3SolanaService::generatePrivateKey(std::string mnemonic) {
  const SecureBytes seed = Bip39::mnemonicToSeed(mnemonic);
  wipe(mnemonic);
  // Every level is hardened because SLIP-10 defines no other derivation for ed25519. Another path
  // would give the same mnemonic a different address.
  const ExtendedKey key = Slip10Ed25519::derivePath(seed.span(), "m/44'/501'/0'/0'");
  const Ed25519KeyPair pair = Ed25519KeyPair::fromSeed(key.key.span());
  co_return base58Encode(pair.secretKey.span());
}

QCoro::Task<AddressAndKey> Web3SolanaService::createAddress(std::string mnemonic) {
  std::string key = co_await generatePrivateKey(std::move(mnemonic));
  // The address comes from reading the exported text back, so the two returned values belong to
  // the same pair.
  const Ed25519KeyPair pair = KeypairUtils::fromPrivateKey(key);
  co_return AddressAndKey{solana::toBase58(pair.publicKey), std::move(key)};
}

// Stricter than KeypairUtils::fromPrivateKey: only Base58 of 64 bytes passes, while a bare 32-byte
// seed, hex or a JSON array gives false. Exceptions count as false too.
bool Web3SolanaService::isValidPrivateKey(std::string_view text) const {
  try {
    const auto decoded = base58Decode(text);
    if (!decoded || decoded->size() != 64) return false;
    SecureBytes bytes(*decoded);
    (void)Ed25519KeyPair::fromSeed(bytes.span().subspan(0, 32));
    return true;
  } catch (...) {
    return false;
  }
}

// An AddressAndKey with default fields means failure; nothing is thrown. The key is returned in
// the text form it came in.
QCoro::Task<AddressAndKey> Web3SolanaService::importAddressFromPrivateKey(std::string privateKey) {
  try {
    if (!isValidPrivateKey(privateKey)) co_return AddressAndKey{};
    SecureBytes bytes(*base58Decode(privateKey));
    const Ed25519KeyPair pair = Ed25519KeyPair::fromSeed(bytes.span().subspan(0, 32));
    co_return AddressAndKey{solana::toBase58(pair.publicKey), std::move(privateKey)};
  } catch (...) {
  }
  co_return AddressAndKey{};
}

bool Web3SolanaService::isValidContractAddress(std::string_view text) const {
  return !text.empty() && KeypairUtils::isValidAddress(text);
}

// Lamports. A missing client and node errors alike reach the caller as std::runtime_error with the
// prefix, and the send methods turn that into an empty string.
QCoro::Task<BigInt> Web3SolanaService::getSolBalance(std::string address) {
  try {
    if (!rpcClient_) throw std::logic_error("no Solana RPC client");
    co_return BigInt(co_await rpcClient_->getBalance(address));
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("获取SOL余额失败: ") + error.what());
  }
}

QCoro::Task<BigInt> Web3SolanaService::getSplTokenBalance(std::string owner, std::string mint) {
  try {
    const auto ownerKey = solana::parsePublicKey(owner);
    const auto mintKey = solana::parsePublicKey(mint);
    if (!ownerKey || !mintKey) throw std::invalid_argument("not an address");
    if (!rpcClient_) throw std::logic_error("no Solana RPC client");
    // The balance is that of the owner's associated account only; tokens of the same mint held in
    // other accounts are not counted.
    const auto account = solana::associatedTokenAddress(*ownerKey, *mintKey);
    const solana::TokenAmount amount = co_await rpcClient_->getTokenAccountBalance(solana::toBase58(account));
    // The node sends the amount as decimal text in base units, so parsing it as an integer keeps
    // every digit.
    const auto value = parseDecimalBigInt(amount.amount);
    if (!value) throw std::runtime_error("the amount is not a number");
    co_return *value;
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("SPL Token: ") + error.what());
  }
}

// Needs rpcClient_ to be set, which both transfer methods check. signer is a reference held across
// the awaits, so the caller must keep the pair alive until this task ends.
QCoro::Task<std::string> Web3SolanaService::signAndSend(const Ed25519KeyPair& signer,
                                                         std::vector<solana::Instruction> instructions) {
  // Fetched last, after the other look-ups, because a blockhash expires after a short run of
  // blocks and the transaction with it.
  const std::string blockhashText = co_await rpcClient_->getLatestBlockhash();
  // A blockhash has the same form as a key, 32 bytes in Base58, so the key parser serves for both.
  const auto blockhash = solana::parsePublicKey(blockhashText);
  if (!blockhash) throw std::runtime_error("the blockhash is not Base58 of 32 bytes");
  // The signer is the fee payer and thus the first key, whose signature is the one signTransaction
  // writes.
  const auto message = solana::compileLegacyMessage(signer.publicKey, instructions, *blockhash);
  co_return co_await rpcClient_->sendTransaction(base64(solana::signTransaction(message, signer)));
}

// Gives the transaction signature, or an empty string for a bad key, recipient or amount, a
// missing client or a failed request. Only exceptions leave a warning in the log.
QCoro::Task<std::string> Web3SolanaService::transferSol(SolTransferParams params) {
  try {
    const Ed25519KeyPair signer = KeypairUtils::fromPrivateKey(params.privateKey);
    // The pair now holds what signing needs, so the text is wiped before the first await.
    wipe(params.privateKey);
    const auto recipient = solana::parsePublicKey(params.recipient);
    const auto lamports = toU64(params.lamports);
    if (!recipient || !lamports || !rpcClient_) co_return std::string();
    log::info("Solana transfer " + params.toString());
    co_return co_await signAndSend(signer, {solana::systemTransfer(signer.publicKey, *recipient, *lamports)});
  } catch (const std::exception& error) {
    log::warning(std::string("Solana transfer failed: ") + error.what());
  }
  co_return std::string();
}

QCoro::Task<std::string> Web3SolanaService::transferSplToken(SplTransferParams params) {
  try {
    const Ed25519KeyPair signer = KeypairUtils::fromPrivateKey(params.privateKey);
    wipe(params.privateKey);
    const auto recipient = solana::parsePublicKey(params.recipient);
    const auto mint = solana::parsePublicKey(params.mint);
    const auto amount = toU64(params.amount);
    // The decimals must fit the single byte of the instruction: 300 would be cast to 44.
    if (!recipient || !mint || !amount || params.decimals < 0 || params.decimals > 255 || !rpcClient_)
      co_return std::string();
    const auto source = solana::associatedTokenAddress(signer.publicKey, *mint);
    // Tokens move between token accounts, not wallets, so the recipient's wallet address is used
    // only to compute this one.
    const auto destination = solana::associatedTokenAddress(*recipient, *mint);
    std::vector<solana::Instruction> instructions;
    try {
      const Json account = co_await rpcClient_->getAccountInfo(solana::toBase58(destination));
      // The creation has to precede the transfer, which needs an existing destination. Both share
      // one transaction, so if the transfer fails the account is not created either. The sender
      // pays for it.
      if (account.is_null())
        instructions.push_back(
            solana::createAssociatedTokenAccount(signer.publicKey, destination, *recipient, *mint));
    } catch (const std::exception&) {
      // The account may exist; a failed look-up adds nothing.
    }
    // The sender's key is the authority over the source account and also the fee payer, so one
    // signature covers both roles.
    instructions.push_back(solana::transferChecked(source, *mint, destination, signer.publicKey, *amount,
                                                   static_cast<uint8_t>(params.decimals)));
    log::info("Solana token transfer " + params.toString());
    co_return co_await signAndSend(signer, std::move(instructions));
  } catch (const std::exception& error) {
    log::warning(std::string("Solana token transfer failed: ") + error.what());
  }
  co_return std::string();
}

// The sender comes from the private key; the from address passed in is not used. An empty string
// means nothing was sent or the node's answer failed.
QCoro::Task<std::string> Web3SolanaService::sendTokenTransaction(std::string contractAddress, int decimals,
                                                                 std::string, std::string privateKey,
                                                                 std::string toAddress, double amount) {
  try {
    const Ed25519KeyPair signer = KeypairUtils::fromPrivateKey(privateKey);
    const std::string sender = solana::toBase58(signer.publicKey);
    // A native send is marked by this word in the contract address. No mint can match it, as
    // Base58 has no lower-case l.
    const bool native = contractAddress.find("solana") != std::string::npos;
    if (!KeypairUtils::isValidAddress(toAddress)) co_return std::string();
    if (!native && !KeypairUtils::isValidAddress(contractAddress)) co_return std::string();
    // Applies to token sends as well. It also stops a service without a client, since
    // getSolBalance throws then.
    if (co_await getSolBalance(sender) < kMinimumSendLamports) co_return std::string();
    // The native path leaves here, so decimals is used for tokens only.
    if (native) co_return co_await transferSol(SolTransferParams::fromSol(toAddress, std::move(privateKey), amount));
    auto params = SplTransferParams::fromAmount(decimals, contractAddress, toAddress, std::move(privateKey), amount);
    // Compared in base units: a double would round the balance.
    if (co_await getSplTokenBalance(sender, contractAddress) < params.amount) co_return std::string();
    co_return co_await transferSplToken(std::move(params));
  } catch (const std::exception& error) {
    log::warning(std::string("Solana send failed: ") + error.what());
  }
  co_return std::string();
}

// A collectible is identified by its mint, passed as contractAddress; the from address, token id
// and standard are unused.
QCoro::Task<std::string> Web3SolanaService::sendNftTransaction(std::string contractAddress, std::string,
                                                               std::string privateKey, std::string toAddress, BigInt,
                                                               std::string) {
  try {
    const Ed25519KeyPair signer = KeypairUtils::fromPrivateKey(privateKey);
    const auto owner = signer.publicKey;
    const auto mint = solana::parsePublicKey(contractAddress);
    if (!KeypairUtils::isValidAddress(toAddress) || !mint) co_return std::string();
    if (co_await getSolBalance(solana::toBase58(owner)) < kMinimumSendLamports) co_return std::string();
    // One base unit, with the decimals the sender's account of the mint reports.
    const auto source = solana::associatedTokenAddress(owner, *mint);
    // The decimals must match the mint for transferChecked, so they are read from the node and not
    // assumed to be 0. A failed query throws and ends the send with an empty string.
    const solana::TokenAmount held = co_await rpcClient_->getTokenAccountBalance(solana::toBase58(source));
    SplTransferParams params{std::move(privateKey), std::move(toAddress), std::move(contractAddress), BigInt(1),
                             held.decimals};
    // From here it is an ordinary token transfer, including the creation of the recipient's
    // account when it is missing.
    co_return co_await transferSplToken(std::move(params));
  } catch (const std::exception& error) {
    log::warning(std::string("Solana collectible send failed: ") + error.what());
  }
  co_return std::string();
}

}  // namespace korvella::web3

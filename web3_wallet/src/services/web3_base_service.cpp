/*
 * Builds the HTTP requests of the shared wallet queries and turns the answers into model objects.
 * init stores the configuration before the client is made. A query then checks the client and any
 * value that becomes a path segment, fills the options through requestTo, awaits sendChainRequest
 * and parses the body only after status 200. The two Bitcoin queries run inside a try block and
 * swallow failures, while the others let exceptions reach the awaiting caller.
 */
#include "web3_wallet/src/services/web3_base_service.h"

#include <QtCore/QStringDecoder>

#include <charconv>
#include <stdexcept>

#include "web3_wallet/src/services/chain_http.h"
#include "web3_wallet/src/services/chain_settings.h"

namespace korvella::web3 {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Takes the complete URL as the path, since the queries use several hosts. Callers add the body,
// query or key header afterwards.
dal::RequestOptions requestTo(QByteArray method, QString url) {
  dal::RequestOptions options;
  options.method = std::move(method);
  options.path = std::move(url);
  dal::setHeader(options.headers, "Content-Type", "application/json");
  return options;
}

// Parses the bytes in place by pointer and length, without a copy into a string first. Malformed
// JSON throws.
Json parseBody(const QByteArray& body) { return Json::parse(body.constData(), body.constData() + body.size()); }

// The price answer's "USD" as text, read as a number; 0 when it is none.
double priceOf(const ChainAnswer& answer) {
  QString text;
  // Takes what follows "charset=", so "application/json; charset=utf-8" gives "utf-8". Without
  // that marker UTF-8 is assumed.
  const QByteArray charset = answer.contentType.contains("charset=")
                                 ? answer.contentType.mid(answer.contentType.indexOf("charset=") + 8).trimmed()
                                 : QByteArray("utf-8");
  QStringDecoder byCharset(charset.constData());
  // A charset name the decoder does not know makes it invalid, and the body is then read as UTF-8.
  text = byCharset.isValid() ? byCharset.decode(answer.body) : QString::fromUtf8(answer.body);
  const Json json = Json::parse(text.toStdString());
  if (!json.is_object()) throw std::runtime_error("price answer is not an object");
  const auto usd = json.find("USD");
  // Text and number forms both end up as plain digits: "64000.5" and 64000.5 give the same value.
  // A missing entry becomes "null", which fails the number parse below and yields 0.
  const std::string value = usd == json.end() ? "null" : usd->is_string() ? usd->get<std::string>() : usd->dump();
  double price = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), price);
  // The parse must use up the whole text, so "12 USD" gives 0 and not 12.
  return ec == std::errc() && end == value.data() + value.size() ? price : 0.0;
}

// Chain names the EVM data API expects. A null result marks a network without EVM history, and
// getTransfersByAddress then sends nothing.
const char* evmChainName(BlockchainNetwork network) {
  switch (network) {
    case BlockchainNetwork::ethereum: return "eth";
    case BlockchainNetwork::bsc: return "bsc";
    case BlockchainNetwork::polygon: return "polygon";
    default: return nullptr;
  }
}

}  // namespace

Web3BaseService::~Web3BaseService() = default;

const ServiceConfig& Web3BaseService::config() const {
  if (!config_) throw std::logic_error("the chain service is used before init");
  return *config_;
}

// The order matters: a missing endpoint throws here before a client exists, and an overriding
// initClient can already read config().
void Web3BaseService::init(const EndpointMap& endpoints) {
  initServiceConfig(endpoints);
  initClient();
}

void Web3BaseService::initServiceConfig(const EndpointMap& endpoints) {
  const auto entry = endpoints.find(BlockchainNetwork::ethereum);
  if (entry == endpoints.end()) throw std::invalid_argument("the endpoint map has no ethereum entry");
  setConfig(ServiceConfig{entry->second.nodeApi, chainSettings().walletAssembleUrl()});
}

void Web3BaseService::initClient() {
  // A client that already exists is kept, so calling this again does not replace it.
  if (!webClient_) webClient_ = makeChainClient();
}

QCoro::Task<std::optional<WalletTokenBalance>> Web3BaseService::getWalletBalanceByNetwork(std::string requestJson) {
  if (!webClient_) co_return std::nullopt;
  auto options = requestTo("POST", qs(config().walletAssembleUrl + "/tokens/by-address"));
  options.body = dal::RequestBody::text(qs(requestJson));
  const ChainAnswer answer = co_await sendChainRequest(webClient_, std::move(options));
  if (answer.status != 200 || answer.body.isEmpty()) co_return std::nullopt;
  co_return WalletTokenBalance::fromJson(parseBody(answer.body));
}

// Sends one request per valid address plus one for the price, then sorts the balances by address
// form. An exception anywhere discards the figures gathered so far and gives three zeros, whereas
// a single non-200 answer only leaves its own figure at 0.
QCoro::Task<std::tuple<double, double, double>> Web3BaseService::getBitCoinWalletBalance(
    std::vector<std::string> addresses) {
  try {
    if (!webClient_) co_return std::tuple{0.0, 0.0, 0.0};
    std::vector<QCoro::Task<ChainAnswer>> pending;
    for (const auto& address : addresses) {
      const auto segment = pathSegment(SegmentKind::bitcoinAddress, address);
      if (!segment) continue;  // nothing is asked for a value that is no address
      pending.push_back(sendChainRequest(webClient_, requestTo("GET", qs(explorerBaseUrl) + "/address/" + *segment)));
    }
    // The price request must stay last, because the loop below recognises its answer by position
    // alone. With two valid addresses, answers 0 and 1 are balances and answer 2 is the price.
    pending.push_back(sendChainRequest(webClient_, requestTo("GET", qs(explorerBaseUrl) + "/v1/prices")));
    std::vector<ChainAnswer> answers;
    // QCoro tasks start eagerly, so the requests are begun before the first await here. Awaiting
    // in order keeps the answers in the order of pending.
    for (auto& task : pending) answers.push_back(co_await std::move(task));
    double legacy = 0, segWit = 0, price = 0;
    for (size_t i = 0; i < answers.size(); ++i) {
      if (answers[i].status != 200) continue;
      if (i + 1 == answers.size()) {
        price = priceOf(answers[i]);
        continue;
      }
      const BtcBalance balance = BtcParser::getBalanceFromJson(answers[i].body.toStdString());
      // The form is read from the answer's own address, since skipped inputs shift the indexes
      // away from the caller's list. First letters 1, m and n count as legacy; everything else, an
      // empty address included, goes to the SegWit figure.
      const char first = balance.address.empty() ? '\0' : balance.address.front();
      (first == '1' || first == 'm' || first == 'n' ? legacy : segWit) = balance.balance;
    }
    co_return std::tuple{legacy, segWit, price};
  } catch (...) {
  }
  co_return std::tuple{0.0, 0.0, 0.0};
}

QCoro::Task<std::optional<TransferResult>> Web3BaseService::getTransfersByAddress(std::string address,
                                                                                  BlockchainNetwork network,
                                                                                  std::optional<std::string> cursor) {
  // Both lookups happen before any request is built, so an unsupported network or a malformed
  // address costs no traffic.
  const char* chain = evmChainName(network);
  const auto segment = pathSegment(SegmentKind::evmAddress, address);
  if (!webClient_ || !chain || !segment) co_return std::nullopt;
  auto options = requestTo("GET", qs(chainSettings().evmDataApiHost) + "/api/v2.2/wallets/" + *segment + "/history");
  // An absent cursor is sent as empty text, which stands for the first page; later pages pass the
  // cursor on unchanged.
  options.query = {{"order", "DESC"}, {"limit", "25"}, {"cursor", qs(cursor.value_or(""))}, {"chain", chain}};
  dal::setHeader(options.headers, "X-API-Key", QByteArray::fromStdString(dataApiKey));
  const ChainAnswer answer = co_await sendChainRequest(webClient_, std::move(options));
  if (answer.status != 200 || answer.body.isEmpty()) co_return std::nullopt;
  co_return TransferResult::fromEthData(parseBody(answer.body));
}

QCoro::Task<std::optional<TransferResult>> Web3BaseService::getBtcTransfersByAddress(
    std::string address, std::optional<std::string> lastTxid) {
  try {
    const auto segment = pathSegment(SegmentKind::bitcoinAddress, address);
    if (!webClient_ || !segment) co_return std::nullopt;
    QString path = "/address/" + *segment + "/txs";
    // A last transaction id asks for the page after it, giving
    // "/address/<address>/txs/chain/<txid>". Null and empty ids both mean the first page, while a
    // malformed id ends the query instead of falling back to that page.
    if (lastTxid && !lastTxid->empty()) {
      const auto txid = pathSegment(SegmentKind::txid, *lastTxid);
      if (!txid) co_return std::nullopt;
      path += "/chain/" + *txid;
    }
    const ChainAnswer answer = co_await sendChainRequest(webClient_, requestTo("GET", qs(explorerBaseUrl) + path));
    if (answer.status != 200 || answer.body.isEmpty()) co_return std::nullopt;
    const Json json = parseBody(answer.body);
    if (json.is_array() && !json.empty()) co_return TransferResult::fromBitCoinData(json, address);
    // A 200 answer without entries is a success: the caller gets a result with an empty cursor,
    // distinct from the nullopt that reports a failure.
    TransferResult empty;
    empty.cursor = "";
    co_return empty;
  } catch (...) {
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<NFTMetaData>> Web3BaseService::getNFTMetaData(std::string address,
                                                                        BlockchainNetwork network) {
  if (!webClient_) co_return std::nullopt;
  const bool solana = network == BlockchainNetwork::solana;
  dal::RequestOptions options;
  // Solana metadata is a JSON-RPC POST with the address inside the body, where the JSON library
  // escapes it, so no path segment check applies. The EVM branch puts the address into the URL and
  // has to check it.
  if (solana) {
    options = requestTo("POST", qs(chainSettings().assetRpcUrl()));
    options.body = dal::RequestBody::json(
        Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "getAsset"}, {"params", Json{{"id", address}}}});
  } else {
    const auto segment = pathSegment(SegmentKind::evmAddress, address);
    if (!segment) co_return std::nullopt;
    options = requestTo("GET", qs(chainSettings().evmDataApiHost) + "/api/v2.2/nft/" + *segment + "/1");
  }
  dal::setHeader(options.headers, "X-API-Key", QByteArray::fromStdString(dataApiKey));
  const ChainAnswer answer = co_await sendChainRequest(webClient_, std::move(options));
  if (answer.status != 200 || answer.body.isEmpty()) co_return std::nullopt;
  const Json json = parseBody(answer.body);
  // The two sources answer in different shapes, so the parser must follow the same flag that chose
  // the request.
  co_return solana ? NFTMetaData::fromSolMetaData(json) : NFTMetaData::fromMetaData(json);
}

}  // namespace korvella::web3

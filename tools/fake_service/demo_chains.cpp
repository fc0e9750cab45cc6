/*
 * Gives the demo's wallet host its chain data: a funded Bitcoin ledger, token balances and an EVM
 * transfer history. With the Node modules in place, the DemoChains constructor starts the Solana
 * node and then the EVM node, learns their ports and token addresses from the lines they print,
 * and hands these to installDemoAssets. The route handlers keep a copy of them and ask the nodes
 * again on every request through nodeCall, a blocking JSON-RPC call over a plain socket. Where a
 * node has nothing for an address, the token route answers with fixed balances instead.
 */
#include "tools/fake_service/demo_chains.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace korvella::fake {

namespace {

// The published addresses of the phrase: m/44'/0'/0'/0/0, m/84'/0'/0'/0/0 and m/44'/501'/0'/0'.
constexpr const char* kLegacy = "1LqBGSKuX5yYUonjxT5qGfpUsXKYYWeabA";
constexpr const char* kSegWit = "bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu";
constexpr const char* kSolana = "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk";

// `node <script> <args>` in nodeDir; the port of its "listening <port>" line
// (0 when it did not come up), its other lines echoed with `label` and kept in `lines`.
int startNode(QProcess& process, const QString& nodeDir, const QStringList& args, const char* label,
              QList<QByteArray>& lines) {
  process.setWorkingDirectory(nodeDir);
  process.start(QStringLiteral("node"), args);
  if (!process.waitForStarted(10000)) return 0;
  while (process.state() == QProcess::Running) {
    // canReadLine comes first because a line that is already buffered raises no new readyRead. The
    // 30 seconds count from each wait, so a node that keeps printing may take longer in all.
    if (!process.canReadLine() && !process.waitForReadyRead(30000)) break;
    const QByteArray line = process.readLine().trimmed();
    // "listening " is 10 characters long, so "listening 8545" gives 8545. Reading stops here, so
    // whatever the caller needs from `lines` has to be printed before this line.
    if (line.startsWith("listening ")) return line.mid(10).toInt();
    if (line.isEmpty()) continue;
    std::fprintf(stdout, "%s demo %s\n", label, line.constData());
    lines << line;
  }
  // Reached when the process ended or stayed silent. A silent one is left running and is ended by
  // the DemoChains destructor.
  return 0;
}

// Whether `answer` holds a whole HTTP answer (by its length, or the last chunk of a chunked one).
bool answerComplete(const QByteArray& answer) {
  const qsizetype end = answer.indexOf("\r\n\r\n");
  if (end < 0) return false;
  // Header names may come in any letter case, so the searches run on a lower-case copy.
  const QByteArray head = answer.left(end).toLower();
  if (head.contains("transfer-encoding: chunked")) return answer.endsWith("0\r\n\r\n");
  const qsizetype at = head.indexOf("content-length:");
  // With neither a length nor chunks the answer never counts as complete; the loop in nodeCall
  // then ends when its wait fails, on the closed connection or the timeout.
  if (at < 0) return false;
  const qsizetype lineEnd = head.indexOf("\r\n", at);
  // 15 is the length of "content-length:". As `head` stops before the blank line, the last header
  // has no line end, and -1 then takes the rest.
  const qsizetype length = head.mid(at + 15, lineEnd < 0 ? -1 : lineEnd - at - 15).trimmed().toLongLong();
  // The 4 is the blank line's "\r\n\r\n". With `end` at 80 and a length of 20, the answer is whole
  // from 104 bytes on.
  return answer.size() - end - 4 >= length;
}

// The HTTP body of `answer`, with a chunked one joined.
QByteArray httpBody(const QByteArray& answer) {
  const qsizetype end = answer.indexOf("\r\n\r\n");
  if (end < 0) return {};
  const QByteArray head = answer.left(end).toLower();
  QByteArray body = answer.mid(end + 4);
  if (!head.contains("transfer-encoding: chunked")) return body;
  QByteArray joined;
  qsizetype at = 0;
  while (at < body.size()) {
    const qsizetype lineEnd = body.indexOf("\r\n", at);
    if (lineEnd < 0) break;
    bool ok = false;
    // Chunk sizes are hexadecimal. For "1a\r\n" at 0, lineEnd is 2 and the size 26: the data
    // starts at 4, and the next size line at 2 + 2 + 26 + 2 = 32, past the line end that closes
    // the chunk.
    const qsizetype size = body.mid(at, lineEnd - at).trimmed().toLongLong(&ok, 16);
    // The closing chunk of size 0 ends the loop, and so does a size that cannot be read; what was
    // joined so far is returned.
    if (!ok || size <= 0) break;
    joined += body.mid(lineEnd + 2, size);
    at = lineEnd + 2 + size + 2;
  }
  return joined;
}

}  // namespace

std::optional<Json> nodeCall(int port, const std::string& method, const Json& params) {
  // A node that did not come up has port 0, so asking it costs no connection wait.
  if (port <= 0) return std::nullopt;
  // Waited for on the spot: the node is another process, so nothing here has to run meanwhile.
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
  if (!socket.waitForConnected(3000)) return std::nullopt;
  // Dumped before the headers are written, because Content-Length needs the size in bytes.
  const QByteArray body = QByteArray::fromStdString(Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", method},
                                                         {"params", params}}.dump());
  socket.write("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: close\r\n"
               "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
  QByteArray answer;
  while (!answerComplete(answer) && socket.waitForReadyRead(5000)) answer += socket.readAll();
  // Parsing without exceptions turns an empty or cut-off body into a discarded value, which is no
  // object and so ends as nullopt. A "result" of null does come back, as a JSON null inside the
  // optional, which is why callers check the type as well.
  const Json reply = Json::parse(httpBody(answer).toStdString(), nullptr, false);
  if (!reply.is_object() || !reply.contains("result")) return std::nullopt;
  return reply["result"];
}

namespace {

// A native coin has no token address (nullptr).
Json pricedToken(const std::string& address, const std::string& network, const char* tokenAddress,
                 const char* balanceHex, const char* symbol, const char* name, int decimals, const char* usd) {
  Json token = {{"address", address}, {"network", network}};
  if (tokenAddress) token["tokenAddress"] = tokenAddress;
  // The balance is hex in the token's smallest unit; "decimals" tells the reader where the point
  // goes.
  token["tokenBalance"] = balanceHex;
  token["tokenMetadata"] = {{"symbol", symbol}, {"name", name}, {"decimals", decimals}};
  token["tokenPrices"] =
      Json::array({{{"currency", "usd"}, {"value", usd}, {"lastUpdatedAt", "2026-12-30T08:00:00Z"}}});
  return token;
}

// In whole coins: 0x9502f900 is 2,500,000,000, or 2.5 SOL at 9 decimals, and 0x4a817c80 is 1,250
// DUSD at 6. The EVM pair is 2.5 ETH at 18 decimals and 4,000 DUSD at 6.
Json cannedTokens(const std::string& address, const std::string& network) {
  if (network == "solana-mainnet")
    return Json::array({pricedToken(address, network, nullptr, "0x9502f900", "SOL", "Solana", 9, "182.40"),
                        pricedToken(address, network, "DemoUSDdemo1111111111111111111111111111111", "0x4a817c80",
                                    "DUSD", "Demo Dollar", 6, "1")});
  return Json::array({pricedToken(address, network, nullptr, "0x22b1c8c1227a0000", "ETH", "Ether", 18, "3412.55"),
                      pricedToken(address, network, "0x5fbdb2315678afecb367f032d93f642f64180aa3", "0xee6b2800", "DUSD",
                                  "Demo Dollar", 6, "1")});
}

// "0x" and the hex digits without leading zeros ("0x0" for none).
std::string shortHex(std::string hex) {
  if (hex.starts_with("0x")) hex.erase(0, 2);
  // Gives every form of zero one spelling, so that callers can compare with "0x0": "0x", "0x0" and
  // a word of 64 zeros all end as "0x0".
  const size_t first = hex.find_first_not_of('0');
  return "0x" + (first == std::string::npos ? std::string("0") : hex.substr(first));
}

std::string hexOf(uint64_t value) {
  // The longest text is "0x", 16 digits and the terminating zero, 19 bytes.
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

// The tokens the demo nodes hold for `address`; nullopt when it holds nothing there (or no node answers).
std::optional<Json> liveTokens(const DemoNodes& nodes, const std::string& address, const std::string& network) {
  Json tokens = Json::array();
  if (network == "solana-mainnet") {
    const auto lamports = nodeCall(nodes.solanaPort, "getBalance", Json::array({address}));
    // The balance lies under "value" in the result. Returning nullopt here makes the token route
    // use the fixed tokens.
    if (!lamports || !(*lamports)["value"].is_number()) return std::nullopt;
    const uint64_t sol = (*lamports)["value"].get<uint64_t>();
    // Stays 0 when the mint is unknown or the address has no account for it. The amount arrives as
    // decimal text, unlike the EVM node's hex.
    uint64_t held = 0;
    if (!nodes.solanaMint.empty())
      if (const auto account = nodeCall(nodes.solanaPort, "test_tokenAccount", Json::array({address, nodes.solanaMint}));
          account && account->is_object())
        held = std::stoull(account->value("amount", std::string("0")));
    if (sol == 0 && held == 0) return std::nullopt;
    // SOL is listed even at 0 when only the token is held, while a token balance of 0 gets no
    // entry.
    tokens.push_back(pricedToken(address, network, nullptr, hexOf(sol).c_str(), "SOL", "Solana", 9, "182.40"));
    if (held)
      tokens.push_back(pricedToken(address, network, nodes.solanaMint.c_str(), hexOf(held).c_str(), "DUSD",
                                   "Demo Dollar", 6, "1"));
    return tokens;
  }
  // The local EVM node is chain 1 only.
  if (network != "eth-mainnet") return std::nullopt;
  const auto wei = nodeCall(nodes.evmPort, "eth_getBalance", Json::array({address, "latest"}));
  if (!wei || !wei->is_string()) return std::nullopt;
  std::string held = "0x0";
  // 42 characters are "0x" and 40 hex digits; the call data below relies on that length.
  if (!nodes.evmToken.empty() && address.size() == 42) {
    // balanceOf(address)
    const std::string data = "0x70a08231" + std::string(24, '0') + address.substr(2);
    // The data is the 4-byte selector and the address padded to 32 bytes: 8 + 24 + 40 hex digits
    // after "0x". A failed call leaves the token balance at "0x0".
    if (const auto word = nodeCall(nodes.evmPort, "eth_call", Json::array({{{"to", nodes.evmToken}, {"data", data}}, "latest"}));
        word && word->is_string())
      held = shortHex(word->get<std::string>());
  }
  const std::string ether = shortHex(wei->get<std::string>());
  if (ether == "0x0" && held == "0x0") return std::nullopt;
  tokens.push_back(pricedToken(address, network, nullptr, ether.c_str(), "ETH", "Ether", 18, "3412.55"));
  if (held != "0x0")
    tokens.push_back(pricedToken(address, network, nodes.evmToken.c_str(), held.c_str(), "DEMO", "Demo Token", 18, "1"));
  return tokens;
}

// A hex quantity of the node as a number (0 for none).
uint64_t quantity(const Json& value) {
  // In base 16 stoull accepts the "0x" prefix, so "0x5208" gives 21000. The value has to fit 64
  // bits; etherText works from the hex text in 128 bits.
  return value.is_string() ? std::stoull(value.get<std::string>(), nullptr, 16) : 0;
}

// `wei` (hex) as a decimal text of ether, without trailing zeros.
std::string etherText(const std::string& hexWei, int decimals = 18) {
  // Exact in 128 bits for any demo amount.
  unsigned __int128 v = 0;
  for (char c : std::string_view(hexWei).substr(hexWei.starts_with("0x") ? 2 : 0))
    v = v * 16 + unsigned(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
  std::string digits;
  // Runs at least once, so an amount of 0 still gives the digit "0".
  do {
    digits.insert(digits.begin(), char('0' + int(v % 10)));
    v /= 10;
  } while (v > 0);
  // Pads so that at least one digit stands before the point. 10^17 wei has 18 digits, gets one
  // zero in front and becomes "0.100000000000000000", then "0.1".
  if (int(digits.size()) <= decimals) digits.insert(0, size_t(decimals + 1 - int(digits.size())), '0');
  std::string text = digits.substr(0, digits.size() - size_t(decimals)) + "." + digits.substr(digits.size() - size_t(decimals));
  while (text.back() == '0') text.pop_back();
  // The zeros stop falling at the point, so "10.000" ends as "10" and not "1", and an amount of 0
  // as "0".
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string isoTime(uint64_t seconds) {
  return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC)
      .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000Z"))
      .toStdString();
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The transfers mined on the demo EVM node that `address` sent or received, newest first, in the EVM data API's
// history shape: ETH, the demo ERC-20's transfer(address,uint256) and ERC-721 safeTransferFrom(from,to,id).
// Contract creations are left out.
std::vector<Json> minedTransfers(const DemoNodes& nodes, const std::string& address) {
  std::vector<Json> out;
  const auto height = nodeCall(nodes.evmPort, "eth_blockNumber", Json::array());
  if (!height) return out;
  // The letter case of an EVM address is only a checksum, so addresses are compared in lower case.
  const std::string me = lower(address);
  // Counts down to block 0 without the unsigned number wrapping: a height of 3 visits 3, 2, 1, 0.
  // Each block costs one call to the node, so a request takes longer as the chain grows.
  for (uint64_t n = quantity(*height) + 1; n-- > 0;) {
    // The `true` asks for whole transactions instead of their hashes.
    const auto block = nodeCall(nodes.evmPort, "eth_getBlockByNumber", Json::array({hexOf(n), true}));
    if (!block || !block->is_object()) continue;
    for (const Json& tx : block->value("transactions", Json::array())) {
      if (!tx.value("to", Json()).is_string()) continue;
      const std::string from = lower(tx.value("from", std::string()));
      const std::string to = lower(tx["to"].get<std::string>());
      const std::string input = tx.value("input", std::string("0x"));
      std::string counterparty = to, kind = "native";
      // After "0x" and 8 selector digits the arguments follow in words of 64 digits. The first
      // starts at 10 and its address fills the last 40 digits, from 34; the amount is at 74, so a
      // full call has 138 characters. `to` is the token contract here, and the recipient comes
      // from the data.
      if (input.starts_with("0xa9059cbb") && input.size() >= 138) {
        counterparty = "0x" + input.substr(34, 40);
        kind = "erc20";
      } else if (input.starts_with("0x42842e0e") && input.size() >= 202) {
        // The arguments are from, to and id, so the recipient is in the second word, at 74 + 24 =
        // 98, and the id at 138, which makes 202 characters.
        counterparty = "0x" + input.substr(98, 40);
        kind = "nft";
      } else if (input.size() > 2) {
        continue;  // another call
      }
      const bool sent = from == me;
      // Filtered before the receipt is fetched, so only the address's own transfers cost that
      // extra call. A transfer to oneself counts as sent.
      if (!sent && counterparty != me) continue;
      const auto receipt = nodeCall(nodes.evmPort, "eth_getTransactionReceipt", Json::array({tx["hash"]}));
      // Without a receipt the fee is 0 and the status below "1". With one, 21000 gas at 1 gwei is
      // 21,000,000,000,000 wei, shown as "0.000021".
      const uint64_t gas = receipt ? quantity(receipt->value("gasUsed", Json())) : 0;
      const uint64_t price = receipt ? quantity(receipt->value("effectiveGasPrice", Json())) : 0;
      const bool nft = kind == "nft";
      Json item = {{"hash", tx["hash"]},
                   {"from_address", from},
                   {"to_address", counterparty},
                   {"block_timestamp", isoTime(quantity(block->value("timestamp", Json())))},
                   {"block_number", std::to_string(n)},
                   {"transaction_fee", etherText(hexOf(gas * price))},
                   {"receipt_status", receipt ? std::to_string(quantity(receipt->value("status", Json()))) : "1"},
                   {"category", std::string(nft ? "nft " : kind == "erc20" ? "token " : "") + (sent ? "send" : "receive")},
                   {"native_transfers", Json::array()},
                   {"erc20_transfers", Json::array()},
                   {"nft_transfers", Json::array()}};
      if (kind == "native")
        item["native_transfers"].push_back({{"from_address", from}, {"to_address", to}, {"token_symbol", "ETH"},
                                            {"value", std::to_string(quantity(tx.value("value", Json())))},
                                            {"value_formatted", etherText(tx.value("value", std::string("0x0")))}});
      // The amount is the second argument word, read with etherText's default of 18 decimals, the
      // same as liveTokens gives for this token.
      if (kind == "erc20")
        item["erc20_transfers"].push_back(
            {{"address", to}, {"from_address", from}, {"to_address", counterparty}, {"token_symbol", "DEMO"},
             {"token_name", "Demo Token"}, {"value_formatted", etherText("0x" + input.substr(74, 64))}});
      if (nft)
        item["nft_transfers"].push_back({{"token_address", to}, {"from_address", from}, {"to_address", counterparty},
                                         {"token_id", std::to_string(quantity("0x" + input.substr(138, 64)))},
                                         {"contract_type", "ERC721"}});
      out.push_back(std::move(item));
    }
  }
  return out;
}

}  // namespace

void installDemoAssets(FakeService& walletHost, DemoNodes nodes) {
  // The handler keeps its own copy of `nodes`. With the default one all ports are 0, so every
  // address gets the fixed tokens.
  walletHost.route("POST", "/data/v1/:key/assets/tokens/by-address", [nodes](const Request& r) {
    Json tokens = Json::array();
    const Json body = r.json();
    for (const Json& entry : body.value("addresses", Json::array())) {
      if (!entry.is_object() || !entry.value("address", Json()).is_string()) continue;
      const std::string address = entry["address"];
      const Json networks = entry.value("networks", Json::array());
      // Only the first network of an entry counts; an entry without one is taken as Ethereum.
      const std::string network =
          !networks.empty() && networks[0].is_string() ? networks[0].get<std::string>() : std::string("eth-mainnet");
      for (Json& token : liveTokens(nodes, address, network).value_or(cannedTokens(address, network)))
        tokens.push_back(std::move(token));
    }
    return Answer::json({{"data", {{"tokens", tokens}, {"page_key", nullptr}}}});
  });
  if (!nodes.evmPort) return;
  // The EVM data API's history of an address on chain 1, read from the node's blocks on every request; the
  // cursor is the offset of the next page.
  walletHost.route("GET", "/api/v2.2/wallets/:address/history", [nodes](const Request& r) {
    std::vector<Json> all;
    // Any other chain gets an empty page, not an error.
    if (r.queryValue(QStringLiteral("chain")) == QLatin1String("eth"))
      all = minedTransfers(nodes, r.params.value(QStringLiteral("address")).toStdString());
    bool ok = false;
    // A missing or unreadable cursor reads as 0, and a negative one is raised to 0.
    const qsizetype offset = std::max<qsizetype>(0, r.queryValue(QStringLiteral("cursor")).toLongLong(&ok));
    qsizetype limit = r.queryValue(QStringLiteral("limit")).toLongLong();
    if (limit <= 0) limit = 25;
    Json page = Json::array();
    // With 60 transfers, a limit of 25 and the cursor "50", this gives entries 50 to 59 as page 2;
    // 75 is past the end, so the next cursor is null.
    for (qsizetype i = offset; i < qsizetype(all.size()) && i < offset + limit; ++i) page.push_back(all[size_t(i)]);
    const bool more = offset + limit < qsizetype(all.size());
    return Answer::json({{"page", offset / limit},
                         {"page_size", page.size()},
                         {"limit", limit},
                         {"cursor", more ? Json(std::to_string(offset + limit)) : Json(nullptr)},
                         {"result", page}});
  });
}

DemoChains::DemoChains(FakeService& walletHost, const QString& nodeDir)
    : ledger_(QDir(nodeDir).filePath(QStringLiteral("btc_check.js"))) {
  ledger_.install(walletHost, QStringLiteral("/esplora/api"));
  ledger_.fund(kLegacy, 1500000);
  ledger_.fund(kLegacy, 750000);
  ledger_.fund(kSegWit, 4200000);
  // Has to end in the same path the ledger was installed under.
  explorerUrl_ = walletHost.httpUrl().toString() + QStringLiteral("/esplora/api");

  if (!QFileInfo::exists(QDir(nodeDir).filePath(QStringLiteral("node_modules/litesvm")))) {
    std::fputs("demo chains: no Solana node (run tools/setup.sh)\n", stderr);
    return;
  }
  // Amounts are in smallest units: 2.5 SOL, 1,250 demo dollars at 6 decimals, and a single piece
  // of a mint with 0 decimals, the collectible. The first two match the fixed Solana balances.
  const Json seed = {{"airdrops", Json::array({Json::array({kSolana, 2500000000LL})})},
                     {"tokens", Json::array({Json{{"decimals", 6}, {"holder", kSolana}, {"amount", 1250000000}},
                                             Json{{"decimals", 0}, {"holder", kSolana}, {"amount", 1}}})}};
  solana_ = std::make_unique<QProcess>();
  QList<QByteArray> lines;
  solanaPort_ = startNode(
      *solana_, nodeDir,
      {QStringLiteral("solana_rpc.js"), QStringLiteral("0"),
       QDir(nodeDir).filePath(QStringLiteral("../fixtures/sol_get_asset.json")), QString::fromStdString(seed.dump())},
      "Solana", lines);
  nodes_.solanaPort = solanaPort_;
  // "mint <address> decimals 6": the demo dollar (the other mint is the collectible).
  for (const QByteArray& line : lines)
    if (line.startsWith("mint ") && line.endsWith(" decimals 6")) nodes_.solanaMint = line.split(' ').value(1).toStdString();

  // ganache takes no port 0: a free one is picked here.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  // Read while the probe still listens; the probe is closed before the node starts, so that the
  // node can bind the port.
  const quint16 port = probe.serverPort();
  probe.close();
  evm_ = std::make_unique<QProcess>();
  // Drops the Solana node's lines, so that only the EVM node's own are searched for the token.
  lines.clear();
  evmPort_ = startNode(*evm_, nodeDir, {QStringLiteral("evm_demo.js"), QString::number(port)}, "EVM", lines);
  nodes_.evmPort = evmPort_;
  for (const QByteArray& line : lines)
    if (line.startsWith("token ")) nodes_.evmToken = line.mid(6).trimmed().toLower().toStdString();
  // Comes last because the handlers copy nodes_: a port or token set after this call would not
  // reach them.
  installDemoAssets(walletHost, nodes_);
}

DemoChains::~DemoChains() {
  for (auto* node : {solana_.get(), evm_.get()}) {
    // The pointers are null when the constructor returned before starting the nodes. Waiting after
    // the kill lets each process end before its QProcess is destroyed.
    if (node && node->state() != QProcess::NotRunning) {
      node->kill();
      node->waitForFinished(5000);
    }
  }
}

QByteArray DemoChains::portLines() const {
  QByteArray lines = "EXPLORER_URL=" + explorerUrl_.toUtf8() + "\n";
  if (solanaPort_) lines += "SOLANA_RPC_URL=http://127.0.0.1:" + QByteArray::number(solanaPort_) + "\n";
  if (evmPort_) lines += "EVM_RPC_URL=http://127.0.0.1:" + QByteArray::number(evmPort_) + "\n";
  return lines;
}

}  // namespace korvella::fake

/*
 * Keeps a small in-memory Bitcoin ledger and answers explorer requests from it. Two vectors hold
 * the state: outputs_ answers balances, UTXO lists and address stats, while transactions_ holds
 * ready-made JSON for histories. Money enters through fund, and a posted transaction moves it once
 * an external judge process and the ledger's own checks accept it. Both paths append to both
 * vectors and raise height_, so the two must change together. The handlers added by install
 * capture the ledger's address, so the ledger has to outlive their use.
 */
#include "tools/fake_service/routes_esplora.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>

#include <algorithm>

namespace korvella::fake {

namespace {

// Funded transactions get 64 hex digits, the length of a real txid, drawn at random instead of
// hashed from their contents. bounded(16) yields 0 to 15, so the terminating zero of kDigits is
// not picked.
std::string randomTxid() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 64; ++i) id.push_back(kDigits[QRandomGenerator::global()->bounded(16)]);
  return id;
}

Answer text(int status, const QByteArray& body) {
  Answer a;
  a.status = status;
  a.headers = {{"Content-Type", "text/plain"}};
  a.body = body;
  return a;
}

// Serves both as a transaction's output and as the "prevout" of an input; historyOf relies on the
// two sharing the address key.
Json vout(const EsploraLedger::Output& o) {
  return Json{{"scriptpubkey_address", o.address}, {"value", o.value}};
}

}  // namespace

EsploraLedger::EsploraLedger(QString judgeScript) : judgeScript_(std::move(judgeScript)) {}

std::string EsploraLedger::fund(const std::string& address, uint64_t value) {
  const std::string txid = randomTxid();
  outputs_.push_back({txid, 0, value, address, false});
  // Braced initialisers run left to right, so height_ is already raised when block_time reads it:
  // the first funding gets height 840001 and time 1735840001.
  transactions_.push_back(Json{{"txid", txid},
                               {"version", 2},
                               {"locktime", 0},
                               {"fee", 0},
                               {"vin", Json::array()},
                               {"vout", Json::array({vout(outputs_.back())})},
                               {"status", {{"confirmed", true}, {"block_height", ++height_}, {"block_time", 1735000000 + height_}}}});
  return txid;
}

uint64_t EsploraLedger::balanceOf(const std::string& address) const {
  uint64_t sum = 0;
  for (const auto& o : outputs_)
    if (o.address == address && !o.spent) sum += o.value;
  return sum;
}

std::vector<EsploraLedger::Output> EsploraLedger::unspentOf(const std::string& address) const {
  std::vector<Output> out;
  for (const auto& o : outputs_)
    if (o.address == address && !o.spent) out.push_back(o);
  return out;
}

Json EsploraLedger::addressStats(const std::string& address) const {
  uint64_t funded = 0, spent = 0, fundedCount = 0, spentCount = 0;
  for (const auto& o : outputs_) {
    if (o.address != address) continue;
    funded += o.value;
    ++fundedCount;
    if (o.spent) {
      spent += o.value;
      ++spentCount;
    }
  }
  // The mempool side stays zero because fund and postTransaction both record their transactions as
  // confirmed.
  const Json empty = {{"funded_txo_count", 0}, {"funded_txo_sum", 0}, {"spent_txo_count", 0}, {"spent_txo_sum", 0}, {"tx_count", 0}};
  return Json{{"address", address},
              {"chain_stats",
               {{"funded_txo_count", fundedCount}, {"funded_txo_sum", funded}, {"spent_txo_count", spentCount},
                {"spent_txo_sum", spent}, {"tx_count", fundedCount + spentCount}}},
              {"mempool_stats", empty}};
}

// Walks from newest to oldest and returns at most 25 transactions. With `after` set, entries are
// skipped up to and including that txid, so passing the last txid of one page gives the next; an
// unknown txid gives an empty page.
Json EsploraLedger::historyOf(const std::string& address, const std::string& after) const {
  Json page = Json::array();
  bool started = after.empty();
  for (auto it = transactions_.rbegin(); it != transactions_.rend() && page.size() < 25; ++it) {
    if (!started) {
      started = (*it)["txid"] == after;
      continue;
    }
    const auto touches = [&](const Json& list, bool prevout) {
      for (const auto& item : list) {
        const Json& o = prevout ? item.value("prevout", Json::object()) : item;
        if (o.value("scriptpubkey_address", "") == address) return true;
      }
      return false;
    };
    // A transaction that both spends from and pays to the address is listed once.
    if (touches((*it)["vin"], true) || touches((*it)["vout"], false)) page.push_back(*it);
  }
  return page;
}

Answer EsploraLedger::postTransaction(const Request& request) {
  ++posts_;
  const QByteArray hex = request.body.trimmed();
  Json prevouts = Json::array();
  // Spent outputs are handed over too; whether an input is still unspent is decided further down,
  // when it is looked up in outputs_.
  for (const auto& o : outputs_) prevouts.push_back({{"txid", o.txid}, {"vout", o.vout}, {"value", o.value}, {"address", o.address}});
  QProcess judge;
  judge.start("node", {judgeScript_});
  if (!judge.waitForStarted(10000)) return text(500, "the judge did not start");
  judge.write(QByteArray::fromStdString(Json{{"hex", hex.toStdString()}, {"prevouts", prevouts}}.dump()));
  // Ends the child's standard input, so a script that reads to the end of it can go on.
  judge.closeWriteChannel();
  if (!judge.waitForFinished(30000)) return text(500, "the judge did not finish");
  // Exceptions are off, so output that is not JSON becomes a discarded value, which fails
  // is_object and is answered as "bad judge".
  lastJudgement_ = Json::parse(judge.readAllStandardOutput().toStdString(), nullptr, false);
  if (!lastJudgement_.is_object() || !lastJudgement_.value("ok", false))
    return text(400, "sendrawtransaction RPC error: " +
                         QByteArray::fromStdString(lastJudgement_.is_object() ? lastJudgement_.value("error", "") : "bad judge"));
  uint64_t in = 0, out = 0;
  std::vector<Output*> spending;
  Json vin = Json::array();
  for (const auto& input : lastJudgement_["inputs"]) {
    auto it = std::find_if(outputs_.begin(), outputs_.end(), [&](const Output& o) {
      return o.txid == input["txid"].get<std::string>() && o.vout == input["vout"].get<uint32_t>() && !o.spent;
    });
    if (it == outputs_.end()) return text(400, "bad-txns-inputs-missingorspent");
    spending.push_back(&*it);
    in += it->value;
    vin.push_back({{"txid", it->txid}, {"vout", it->vout}, {"prevout", vout(*it)}});
  }
  for (const auto& o : lastJudgement_["outputs"]) {
    // The limit itself is refused: 546 is dust, 547 passes.
    if (o["value"].get<uint64_t>() <= kDust) return text(400, "dust");
    out += o["value"].get<uint64_t>();
  }
  // Must come before the subtraction below: the amounts are unsigned, and 1000 - 1200 would wrap
  // to a huge fee that passes the minimum.
  if (out > in) return text(400, "bad-txns-in-belowout");
  if (in - out < lastJudgement_["vsize"].get<uint64_t>() * minimumRelayFeePerVbyte)
    return text(400, "min relay fee not met");
  const std::string txid = lastJudgement_["txid"].get<std::string>();
  // Up to here outputs_ and transactions_ are unchanged, so a refusal leaves both as they were.
  // The marking must come before the push_back below, which may reallocate outputs_ and leave
  // these pointers dangling.
  for (auto* o : spending) o->spent = true;
  Json vouts = Json::array();
  uint32_t index = 0;
  for (const auto& o : lastJudgement_["outputs"]) {
    outputs_.push_back({txid, index++, o["value"].get<uint64_t>(), o["address"].get<std::string>(), false});
    vouts.push_back(vout(outputs_.back()));
  }
  transactions_.push_back(Json{{"txid", txid}, {"version", 2}, {"locktime", 0}, {"fee", in - out}, {"vin", vin},
                               {"vout", vouts},
                               {"status", {{"confirmed", true}, {"block_height", ++height_}, {"block_time", 1735000000 + height_}}}});
  return text(200, QByteArray::fromStdString(txid));
}

void EsploraLedger::install(FakeService& service, const QString& prefix) {
  service.route("GET", prefix + "/address/:address", [this](const Request& r) {
    return Answer::json(addressStats(r.params.value("address").toStdString()));
  });
  service.route("GET", prefix + "/address/:address/utxo", [this](const Request& r) {
    Json list = Json::array();
    for (const auto& o : unspentOf(r.params.value("address").toStdString()))
      list.push_back({{"txid", o.txid}, {"vout", o.vout}, {"value", o.value},
                      {"status", {{"confirmed", true}, {"block_height", height_}}}});
    return Answer::json(list);
  });
  service.route("GET", prefix + "/address/:address/txs", [this](const Request& r) {
    return Answer::json(historyOf(r.params.value("address").toStdString(), ""));
  });
  service.route("GET", prefix + "/address/:address/txs/chain/:txid", [this](const Request& r) {
    return Answer::json(historyOf(r.params.value("address").toStdString(), r.params.value("txid").toStdString()));
  });
  // Fees and prices are read at request time, so a test can change the members between two
  // requests.
  service.route("GET", prefix + "/v1/fees/recommended", [this](const Request&) { return Answer::json(fees); });
  service.route("GET", prefix + "/v1/prices", [this](const Request&) { return Answer::json(prices); });
  service.route("POST", prefix + "/tx", [this](const Request& r) { return postTransaction(r); });
}

}  // namespace korvella::fake

// A loopback Bitcoin explorer in the Esplora shape, with its own ledger of
// outputs: address stats, UTXO lists, histories, fee rates and prices, and
// POST "/tx", which hands the raw transaction to a Node judge (bitcoinjs-lib)
// that verifies every input's signature against the output it spends. The
// ledger then checks the inputs are unspent, the outputs above dust and the
// fee at least the relay minimum, spends and answers the txid.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/fake_service/fake_service.h"

namespace korvella::fake {

class EsploraLedger {
 public:
  struct Output {
    std::string txid;
    uint32_t vout = 0;
    uint64_t value = 0;
    std::string address;
    bool spent = false;
  };

  // `judgeScript`: the Node check run for each posted transaction.
  explicit EsploraLedger(QString judgeScript);

  // Routes under `prefix` (the explorer base path, ending in "/api").
  void install(FakeService& service, const QString& prefix = QStringLiteral("/api"));
  // A confirmed output of `value` satoshi to `address`; its txid.
  std::string fund(const std::string& address, uint64_t value);
  uint64_t balanceOf(const std::string& address) const;
  std::vector<Output> unspentOf(const std::string& address) const;
  int posts() const { return posts_; }
  // The judge's answer to the last post.
  const Json& lastJudgement() const { return lastJudgement_; }

  Json fees = {{"fastestFee", 20}, {"halfHourFee", 10}, {"hourFee", 8}, {"economyFee", 4}, {"minimumFee", 1}};
  Json prices = {{"time", 1735600000}, {"USD", 95000}, {"EUR", 91000}};
  uint64_t minimumRelayFeePerVbyte = 1;
  static constexpr uint64_t kDust = 546;

 private:
  Answer postTransaction(const Request& request);
  Json addressStats(const std::string& address) const;
  Json historyOf(const std::string& address, const std::string& after) const;

  QString judgeScript_;
  std::vector<Output> outputs_;
  std::vector<Json> transactions_;  // Esplora-shaped, oldest first
  Json lastJudgement_;
  int posts_ = 0;
  int height_ = 840000;
};

}  // namespace korvella::fake

// The history's paging over a scripted page source (page size, cursors, a refresh overtaking a page in
// flight) for the real wallet's address, its row texts, and the details' outcome and fee rules.
#include <gtest/gtest.h>

#include <deque>

#include <qcoro/qcorotimer.h>

#include "app/pages/web3_wallet/src/history_screens.h"
#include "app/pages/web3_wallet/tests/wallet_screens_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::wallet_screens {
namespace {

using korvella::testing::await;

// All fields follow from `i`, so a test can name a row by its number. The timestamp grows one
// second per step, so of transfers 0 to 24 the newest is h24. Direction and sending state stay at
// their defaults, and the row-text test sets them itself.
TransferInfo transfer(int i, TransferType type = TransferType::token) {
  TransferInfo t;
  t.hash = "h" + std::to_string(i);
  t.transferType = type;
  t.timestamp = QDateTime::fromSecsSinceEpoch(1700000000 + i, Qt::UTC);
  t.toAddress = "to" + std::to_string(i);
  return t;
}

// Gives the indices `from` to `from + n - 1` in ascending order, oldest first. That is the reverse
// of what the list shows, so a newest-first result can only come from the list's own sorting.
std::vector<TransferInfo> transfers(int from, int n, TransferType type = TransferType::token) {
  std::vector<TransferInfo> out;
  for (int i = from; i < from + n; ++i) out.push_back(transfer(i, type));
  return out;
}

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    home.start(1000);
    await(c.notifier(bl::web3WalletProvider).importWalletByMnemonic(testing::kPhrase));
    // Each request is recorded before the wait, so `asked` also counts a page still in flight,
    // while the page is taken from the queue after the wait. The lambda's captures live in the
    // stored function, not in the coroutine, so a call has to end before TearDown replaces the
    // source.
    historySource() = [this](std::string address, BlockchainNetwork network,
                             std::optional<std::string> cursor) -> QCoro::Task<std::optional<HistoryPage>> {
      asked.push_back({address, network, cursor});
      if (delayMs > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
      // An exhausted script gives no page at all, which is a different answer from a page with no
      // transfers.
      if (pages.empty()) co_return std::nullopt;
      auto page = pages.front();
      pages.pop_front();
      co_return page;
    };
  }
  void TearDown() override {
    historySource() = saved;
    home.stop();
  }
  struct Asked {
    std::string address;
    BlockchainNetwork network;
    std::optional<std::string> cursor;
  };
  std::deque<HistoryPage> pages;
  std::vector<Asked> asked;
  int delayMs = 0;
  // Initialised with the fixture, before SetUp installs the script, so it holds the source that
  // TearDown puts back for later tests.
  HistorySource saved = historySource();
  api::testing::ApiFixture fx;
  testing::WalletHome home;
  provider::Container& c = home.c;
};

// The page length decides whether paging goes on, not the cursor: the second page brings "c2" and
// still ends it, because 24 is below the full 25. The first request carries no cursor and the
// second carries the "c1" of the page before.
TEST_F(HistoryTest, PagesOnWhileFullPagesComeAndSortsEachNewestFirst) {
  WalletTransactionHistory list;
  pages.push_back({transfers(0, 25), std::string("c1")});
  pages.push_back({transfers(100, 24), std::string("c2")});
  await(list.refreshTask());
  ASSERT_EQ(list.rowCount(), 25);
  EXPECT_TRUE(list.hasMore()) << "a full page";
  EXPECT_EQ(list.transfers().front().hash, "h24") << "newest first";
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].cursor, std::nullopt);
  EXPECT_EQ(asked[0].network, BlockchainNetwork::ethereum);
  EXPECT_EQ(asked[0].address, "0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
  await(list.loadMoreTask());
  EXPECT_EQ(asked[1].cursor, "c1");
  EXPECT_EQ(list.rowCount(), 49);
  EXPECT_FALSE(list.hasMore()) << "24 ends the paging";
  await(list.loadMoreTask());
  EXPECT_EQ(asked.size(), 2u) << "nothing asked after the end";

  // The other type only: nothing added, but the page was full.
  WalletTransactionHistory nfts;
  nfts.setTransactionType("nft");
  pages.push_back({transfers(0, 25, TransferType::token), std::string("c3")});
  await(nfts.refreshTask());
  EXPECT_EQ(nfts.rowCount(), 0);
  // Fullness is counted before the type filter. Judged by the 0 rows left after it, the list would
  // stop here and never reach NFT transfers on later pages.
  EXPECT_TRUE(nfts.hasMore());

  // No answer keeps the cursor and ends the paging.
  await(nfts.loadMoreTask());
  EXPECT_EQ(nfts.cursor(), "c3");
  EXPECT_FALSE(nfts.hasMore()) << "an empty page ends it";
}

TEST_F(HistoryTest, ARefreshDropsThePageOfTheOldCursor) {
  WalletTransactionHistory list;
  pages.push_back({transfers(0, 25), std::string("c1")});
  await(list.refreshTask());
  // Set only after the first page is in, so that one comes at once and the next two requests each
  // wait 100 ms.
  delayMs = 100;
  // The queue order matters: the page already in flight wakes first and takes "stale", then the
  // refresh takes "fresh".
  pages.push_back({transfers(200, 25), std::string("stale")});
  pages.push_back({transfers(300, 3), std::string("fresh")});
  list.loadMore();  // in flight with c1
  ASSERT_TRUE(list.isLoading());
  await(list.refreshTask());
  // Outlasts both 100 ms waits, so the old page has surely arrived by the checks. Added to the
  // fresh three, its 25 rows would make 28.
  QTest::qWait(250);
  home.settle();
  ASSERT_EQ(list.rowCount(), 3) << "one first page shown";
  EXPECT_EQ(list.transfers().front().hash, "h302");
  EXPECT_EQ(list.cursor(), "fresh");
  EXPECT_FALSE(list.isLoading());
}

// A network without a source counts as an empty history that has ended, not as a failure, so the
// error flag stays down.
TEST_F(HistoryTest, NoAddressEndsAtOnceAndAllHasNoSource) {
  WalletTransactionHistory list;
  list.setNetwork("all");
  historySource() = saved;  // the wallet's own sources: `all` has none
  await(list.refreshTask());
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_FALSE(list.hasMore());
  EXPECT_FALSE(list.hasError());
}

// One record is changed step by step, so each expectation also rests on the fields set above it.
// The failed and sending texts, for example, are read with the direction still at sent.
TEST(HistoryRules, RowsAndDetails) {
  TransferInfo t = transfer(1);
  t.transferDirection = models::TransferDirection::received;
  EXPECT_EQ(transferResultText(t), "Received successfully");
  EXPECT_FALSE(transferIsAlert(t));
  t.transferDirection = models::TransferDirection::sent;
  EXPECT_EQ(transferResultText(t), "Send successfully");
  t.sendingState = models::SendingState::failed;
  EXPECT_EQ(transferResultText(t), "Send failed");
  EXPECT_TRUE(transferIsAlert(t));
  t.sendingState = models::SendingState::sending;
  EXPECT_EQ(transferResultText(t), "Sending");
  EXPECT_TRUE(transferTimeText(t, BlockchainNetwork::bitcoinSegWit).isEmpty()) << "a sending Bitcoin transfer";
  EXPECT_FALSE(transferTimeText(t, BlockchainNetwork::ethereum).isEmpty());

  WalletTransactionDetails d;
  t.gasValue = "0.00042";
  t.sendingState = models::SendingState::success;
  t.value = "1.5";
  t.tokenSymbol = "ETH";
  d.open(t, TransferType::token, models::TransferDirection::sent, BlockchainNetwork::ethereum);
  EXPECT_EQ(d.outcomeText(), "Successful transaction");
  EXPECT_EQ(d.amountText(), "1.5 ETH");
  EXPECT_EQ(d.feeText(), "0.00042");
  t.gasValue = "n/a";
  d.open(t, TransferType::token, models::TransferDirection::sent, BlockchainNetwork::ethereum);
  EXPECT_TRUE(d.feeText().isEmpty()) << "no decimal fee: no block";
  // A valid decimal again, so the empty fee below comes from the token type and not from an
  // unreadable number.
  t.gasValue = "0.1";
  t.tokenType = models::TokenType::solana;
  d.open(t, TransferType::token, models::TransferDirection::sent, BlockchainNetwork::solana);
  EXPECT_TRUE(d.feeText().isEmpty()) << "native SOL shows no fee";
  // Leaves the native SOL case, so only the direction is left to hide the fee. The record itself
  // still says sent; the direction handed to `open` is the one that counts.
  t.tokenType = models::TokenType::spl;
  d.open(t, TransferType::token, models::TransferDirection::received, BlockchainNetwork::solana);
  EXPECT_TRUE(d.feeText().isEmpty()) << "a received transfer shows no fee";
}

}  // namespace
}  // namespace korvella::wallet_screens

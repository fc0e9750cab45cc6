// The remembered recipients and the address book over the loopback wallet
// host's contact answers and the provider-state rows of user 42's database.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "business_layer/src/providers/user/persisted_state.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/web3/recently_contact.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/microtask.h"
#include "tools/fake_service/routes_social.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using Item = RecentlyContactItem;

// Each test drives the recently-contact notifier inside its own provider container, against a
// loopback wallet host and a database in a temporary folder. The subscription in keep holds the
// provider alive; clearing it and calling settle lets the provider go, so the next start builds it
// anew from the stored row and a fresh download. The toast hook and the database settings are
// global, so TearDown puts them back, after the provider is released and before the members are
// destroyed.
class ContactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    fake::installSocialAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::wallet), fx.state);
    fx.state.tables["walletContacts"][""] = Json::array({Json{{"address", "0xAAA0000000000000000000000000000000000001"},
                                                              {"name", "Ann"},
                                                              {"id", "c1"},
                                                              {"network", "ethereum"}}});
    testing::openDatabaseOf42(dir.path());
    toastFunc() = [this](const std::optional<QString>& m) { toasts.push_back(m.value_or(QString())); };
  }
  void TearDown() override {
    keep = {};
    settle();
    toastFunc() = {};
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
  }
  // Repeats five rounds because a microtask can post Qt events and an event can queue further
  // microtasks. It doesn't let time pass, so waits on a delayed answer add qWait.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      provider::microtask::drain();
      QCoreApplication::processEvents();
    }
  }
  // Subscribes before awaiting, so the provider has a listener for the whole build. The future
  // completes without waiting for the address book, which is why tests follow with untilContacts.
  const RecentlyContactState& start() {
    keep = c.listen(recentlyContactProvider, [](const auto*, const auto&) {});
    run([this]() -> QCoro::Task<> { co_await provider::futureOf(c, recentlyContactProvider); });
    return state();
  }
  const RecentlyContactState& state() { return c.read(recentlyContactProvider).value(); }
  RecentlyContact& contacts() { return c.notifier(recentlyContactProvider); }
  // Waits until the address book has come from the host.
  void untilContacts(size_t n) {
    // Gives up after 400 rounds of 25 ms, about 10 seconds. The ASSERT below then leaves only this
    // helper, and the test body goes on.
    for (int i = 0; i < 400 && state().contact.size() != n; ++i) {
      settle();
      QTest::qWait(25);
    }
    ASSERT_EQ(state().contact.size(), n);
  }
  StoragePtr storage() {
    return run([this]() -> QCoro::Task<StoragePtr> { co_return co_await provider::futureOf(c, storageProvider); });
  }
  std::vector<std::string> addresses() {
    std::vector<std::string> out;
    for (const auto& item : state().recently) out.push_back(item.address);
    return out;
  }
  // Passes the same token and network whatever the address looks like; the Solana address below
  // therefore ends up stored under ethereum.
  void send(const std::string& address) {
    run([&] { return contacts().addRecently(address, "ETH", BlockchainNetwork::ethereum); });
  }

  api::testing::ApiFixture fx;
  QTemporaryDir dir;
  provider::Container c;
  provider::Subscription keep;
  std::vector<QString> toasts;
};

TEST_F(ContactsTest, FiveNewestFirstAndOneEntryPerAddress) {
  EXPECT_TRUE(start().recently.empty());
  untilContacts(1);
  // Six sends into a list of five: 0x01, the oldest, falls out.
  for (const char* a : {"0x01", "0x02", "0x03", "0x04", "0x05", "0x06"}) send(a);
  EXPECT_EQ(addresses(), (std::vector<std::string>{"0x06", "0x05", "0x04", "0x03", "0x02"}));
  send("0X03");  // another case of a 0x address is the same recipient
  // The old 0x03 entry is taken out and the new spelling goes to the front, so the length stays
  // five and nothing else is dropped.
  EXPECT_EQ(addresses(), (std::vector<std::string>{"0X03", "0x06", "0x05", "0x04", "0x02"}));
  send("0x0");  // merely contained in others: a new recipient
  EXPECT_EQ(addresses().front(), "0x0");
  EXPECT_EQ(addresses().size(), 5u);

  const std::string sol = "7EcDhSYGxXyscszYEp35KHN8vvw3svAuLKTzXwCFLtV";
  // Base58 addresses are case-sensitive, so lowering one gives a different recipient. Both must
  // stay, unlike the two spellings of 0x03.
  const std::string lowered = QString::fromStdString(sol).toLower().toStdString();
  send(sol);
  send(lowered);
  EXPECT_EQ(addresses()[0], lowered);
  EXPECT_EQ(addresses()[1], sol);
  EXPECT_EQ(state().recently[0].network, BlockchainNetwork::ethereum);
  EXPECT_EQ(state().recently[0].id, std::nullopt);
}

TEST_F(ContactsTest, TheDeviceCopyRestoresUntilItExpires) {
  start();
  // The downloaded book has to be in the state before the provider is released, or the device copy
  // would hold no contact to restore.
  untilContacts(1);
  send("0x01");
  settle();
  keep = {};
  settle();
  // The next use restores both lists from the device copy.
  fx.state.tables["walletContacts"][""] = Json::array();
  // With the table emptied and the download refused, the one contact seen below can only come from
  // the device copy.
  fx.opsOf(fake::Host::wallet).override("WalletApi.getContacts", [](const fake::Request&) {
    return fake::Answer::fail(1001, "busy");
  });
  EXPECT_EQ(start().recently.size(), 1u);
  EXPECT_EQ(state().contact.size(), 1u);  // a refused download keeps the restored book
  // Taken while the provider is still alive. Writing this valid text back with an expiry already
  // past leaves age as the only reason to ignore it.
  const std::string copy = state().toJson();
  keep = {};
  settle();

  auto s = storage();
  const provider::PersistOptions expired{.cacheTime = std::chrono::seconds(-1)};
  run([&] { return s->write(kRecentlyContactKey, copy, expired); });
  EXPECT_TRUE(start().recently.empty());
  keep = {};
  settle();
  const provider::PersistOptions fresh;
  // The options are the default ones here, so it is the unreadable text and not its age that must
  // lead to the default state.
  run([&] { return s->write(kRecentlyContactKey, "{not json", fresh); });
  EXPECT_EQ(start(), RecentlyContactState{});
}

TEST_F(ContactsTest, ABookDownloadedBeforeAnAddDoesNotUndoIt) {
  // The first download leaves with the book as it stands and arrives after the add has landed.
  fx.opsOf(fake::Host::wallet).override("WalletApi.getContacts", [this](const fake::Request&) {
    // The answer is filled when the request arrives, before Bob is added, and is held back 500 ms.
    // Applied as it stands, it would shrink the book to Ann alone.
    fake::Answer a = fake::Answer::ok(fx.state.tables["walletContacts"][""]);
    a.delay = std::chrono::milliseconds(500);
    return a;
  });
  start();
  run([&] { return contacts().addContact("0xBBB0000000000000000000000000000000000002", "Bob"); });
  untilContacts(2);
  // Waits at least another 40 × 25 ms = 1 second, well past the 500 ms delay, so a late answer has
  // had its chance to overwrite the book.
  for (int i = 0; i < 40; ++i) {
    settle();
    QTest::qWait(25);
  }
  ASSERT_EQ(state().contact.size(), 2u);
  EXPECT_EQ(state().contact[0].name, "Bob");
}

TEST_F(ContactsTest, TheAddressBookChangesOnlyWhenTheServiceAgrees) {
  start();
  untilContacts(1);
  run([&] { return contacts().addContact("0xBBB0000000000000000000000000000000000002", "Bob"); });
  ASSERT_EQ(state().contact.size(), 2u);
  EXPECT_EQ(state().contact[0].name, "Bob");
  ASSERT_TRUE(state().contact[0].id);

  run([&] { return contacts().updateContact("0xCCC0000000000000000000000000000000000003", "c1", "Ann B"); });
  // The entry found by id keeps its id, network and place behind Bob; just the address and name
  // change.
  EXPECT_EQ(state().contact[1],
            (Item{"0xCCC0000000000000000000000000000000000003", "Ann B", "c1", BlockchainNetwork::ethereum}));

  const RecentlyContactState before = state();
  fx.opsOf(fake::Host::wallet).override("WalletApi.deleteContact", [](const fake::Request&) {
    return fake::Answer::fail(1005, "not yours");
  });
  EXPECT_ANY_THROW(run([&] { return contacts().deleteContact("c1"); }));
  // The exact list also shows that the add and the update before it raised no toast.
  EXPECT_EQ(toasts, std::vector<QString>{"not yours"});
  EXPECT_EQ(state(), before);
  fx.opsOf(fake::Host::wallet).clearOverrides();
  run([&] { return contacts().deleteContact("c1"); });
  ASSERT_EQ(state().contact.size(), 1u);
  EXPECT_EQ(state().contact[0].name, "Bob");
  // Adding, changing and deleting contacts leaves the remembered recipients alone; addRecently
  // fills that list.
  EXPECT_TRUE(state().recently.empty());
}

}  // namespace
}  // namespace korvella::bl

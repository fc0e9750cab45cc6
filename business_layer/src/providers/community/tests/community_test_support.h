// What the community-state tests share: user 42's real database in a private
// folder, the loopback service with 42's token, a root container, empty
// start-up holders and links, and small record makers.
#pragma once

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_chat.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/models/community.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl::testing {

// These holders are static and outlive a test, so the fixture empties them both before and after
// it. Otherwise records of one test would appear in the stores of the next.
inline void clearPreloaded() {
  db::Preloader::communities.clear();
  db::Preloader::channels.clear();
  db::Preloader::channelOverwrites = db::OverwritesByChannel();
  db::Preloader::roles.clear();
  db::Preloader::users.clear();
}

inline models::RolePtr role(std::string communityId, std::string id, uint64_t permissions, int64_t position = 0,
                            models::CommunityRoleType type = models::CommunityRoleType::normal) {
  auto r = std::make_shared<models::RoleStruct>();
  r->communityId = std::move(communityId);
  r->roleId = std::move(id);
  // Reads the id from the record, since the parameter has already been moved from.
  r->name = "role " + r->roleId;
  r->permissions = permissions;
  r->position = position;
  r->type = type;
  return r;
}

inline models::ChannelPtr channel(std::string communityId, std::string id,
                                  models::ChannelType type = models::ChannelType::text,
                                  models::ChannelOverwrites overwrites = {}) {
  auto c = std::make_shared<models::ChannelStruct>();
  c->communityId = std::move(communityId);
  c->channelId = std::move(id);
  c->name = "channel " + c->channelId;
  c->type = type;
  c->overwrites = std::move(overwrites);
  return c;
}

inline models::ChannelOverwrite overwrite(std::string channelId, std::string id, uint64_t allow, uint64_t deny,
                                          bool isUser = false) {
  models::ChannelOverwrite o;
  o.channelId = std::move(channelId);
  o.id = std::move(id);
  o.allow = allow;
  o.deny = deny;
  o.isUser = isUser;
  return o;
}

// The default owner is 1, so the signed-in user 42 owns a community just when a test says so.
// Returned by value, unlike role() and channel(), so tests can change fields before handing it
// over.
inline models::CommunityStruct community(std::string id, std::string ownerId = "1", int64_t flags = 0) {
  models::CommunityStruct c;
  c.communityId = std::move(id);
  c.name = "community " + c.communityId;
  c.ownerId = std::move(ownerId);
  c.flags = flags;
  return c;
}

class CommunityStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp() and skips the test body, but TearDown() still runs.
    ASSERT_TRUE(fx.started());
    // The answers work from fx.state as it stands when a request comes, so tests can add users or
    // communities later.
    fake::installChatAnswers(fx.opsOf(fake::Host::main), fx.state);
    openDatabaseOf42(folder.path());
    auto& boxSettings = boxes::boxesSettings();
    // Starts from default settings so that nothing set by an earlier test remains. The folder and
    // the key store have to be in place before the box is opened.
    boxSettings = boxes::BoxesSettings{};
    boxSettings.documentsFolder = folder.path();
    boxSettings.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    korvella::testing::await(boxes::openDatabase("42"));
    signInAs42();
    // The service maps the token to user 42 and the client sends the same token, so the two
    // strings must match.
    fx.state.tokens["token-42"] = "42";
    fx.main()->setHeader("authorization", "token-42");
    clearPreloaded();
    storeLinks().reset();
    provider::Container::setRoot(&c);
    // Captures this, so TearDown() has to clear it before the fixture is gone. A toast without
    // text is recorded as an empty string.
    toastFunc() = [this](const std::optional<QString>& m) { toasts.push_back(m.value_or(QString())); };
  }
  // The order matters: subscriptions end first, then settle() finishes queued work while the
  // database is still open, since it runs a query itself. The root pointer is dropped before c is
  // destroyed, and the settings are reset after the databases have closed.
  void TearDown() override {
    watching.clear();
    toastFunc() = {};
    settle();
    provider::Container::setRoot(nullptr);
    storeLinks().reset();
    clearPreloaded();
    korvella::testing::run([] { return db::currentDatabase().close(); });
    if (boxes::Boxes::opened) korvella::testing::await(boxes::Boxes::close());
    db::databaseSettings() = db::DatabaseSettings{};
  }

  // Lets queued work, detached writes and microtasks finish: a read queues
  // behind every write started before it.
  void settle() {
    // The first drain may start writes, the query waits behind them, and the second drain runs
    // what their completion queued. The flush then lets the container rebuild from the results.
    provider::microtask::drain();
    rows("SELECT 1");
    provider::microtask::drain();
    c.flush();
  }
  std::vector<db::Row> rows(std::string sql, std::vector<db::SqlValue> args = {}) {
    return korvella::testing::run([sql, args] {
      return db::currentDatabase().sql().query(db::SqlStatement{sql, args});
    });
  }
  int64_t count(const std::string& sql, std::vector<db::SqlValue> args = {}) {
    // Wraps the query as a subquery so its single value has the known name n: SELECT (SELECT
    // COUNT(*) FROM channels) AS n. The value must be an integer, or std::get throws.
    return std::get<int64_t>(rows("SELECT (" + sql + ") AS n", std::move(args)).front()["n"]);
  }

  // The value of an asynchronous provider once it has settled. It stays watched until the test ends, so later
  // reads see the same instance.
  template <class P>
  auto settled(const P& p) {
    watching.push_back(c.listen(p, [](auto*, auto&) {}));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one. After a timeout the caller gets the value still loading.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(p).isLoading(); }, 10000));
    return c.read(p);
  }

  // Members are destroyed in reverse order: the subscriptions go before the container, and the
  // container before the folders and the service.
  api::testing::ApiFixture fx;
  QTemporaryDir folder, keys;
  provider::Container c;
  std::vector<QString> toasts;
  std::vector<provider::Subscription> watching;
};

}  // namespace korvella::bl::testing

// What the preference tests share: the loopback service with its settings
// document, user 42's encrypted database in a private folder, a container.
#pragma once

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"

namespace korvella::bl::testing {

using korvella::testing::run;

inline QCoro::Task<UserPrefsState> loadedPrefs(provider::Container* c) {
  co_return co_await provider::futureOf(*c, userPrefsProvider);
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    ASSERT_TRUE(folder.isValid());
    openDatabaseOf42(folder.path());
    signInAs42();
    storeLinks().channelOf = [this](const std::string& id) -> models::ChannelPtr {
      auto it = channels.find(id);
      return it == channels.end() ? nullptr : it->second;
    };
  }
  void TearDown() override {
    prefsSub = {};
    container.reset();
    storeLinks().reset();
    run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
  }
  // Watches the account preferences and waits for their first load.
  UserPrefsState loadPrefs() {
    prefsSub = container->listen(userPrefsProvider, [](const auto*, const auto&) {});
    return run([this] { return loadedPrefs(container.get()); });
  }
  // Lets builds, restores and writes land.
  static void settle() {
    for (int i = 0; i < 30; ++i) {
      provider::microtask::drain();
      QTest::qWait(5);
    }
  }
  void addChannel(const std::string& id, const std::string& communityId, const std::string& parentId = "0") {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = id;
    c->communityId = communityId;
    c->parentId = parentId;
    channels[id] = c;
  }
  // The settings document the service holds (the caller is not signed in there).
  Json& settings() { return fx.state.tables["userSettings"][""]; }
  // Bodies of the PATCHes received since the last clear.
  std::vector<Json> patches() const {
    std::vector<Json> out;
    for (const auto& entry : fx.log())
      if (entry.request.method == "PATCH") out.push_back(entry.request.json());
    return out;
  }

  api::testing::ApiFixture fx;
  QTemporaryDir folder;
  std::map<std::string, models::ChannelPtr> channels;
  provider::Subscription prefsSub;
  std::unique_ptr<provider::Container> container = std::make_unique<provider::Container>();
};

}  // namespace korvella::bl::testing

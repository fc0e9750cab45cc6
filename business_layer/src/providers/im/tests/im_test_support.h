// What the conversation-state tests share: user 42 signed in with real boxes
// and a real encrypted database in a private folder, the loopback service
// answering as that user, and timers driven by the test.
#pragma once

#include <functional>
#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/im/im_timer.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/microtask.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/await.h"

namespace korvella::bl::testing {

// Timers that fire only when the test moves time on.
class ManualTimers {
 public:
  ManualTimers() {
    imTimerFactory() = [this] { return std::make_unique<Timer>(*this); };
  }
  ~ManualTimers() { imTimerFactory() = nullptr; }

  // Moves time on by `d`, firing each timer that falls due, in deadline order.
  void advance(std::chrono::milliseconds d) {
    const auto end = now_ + d;
    while (true) {
      Timer* next = nullptr;
      for (Timer* t : timers_)
        if (t->active && t->deadline <= end && (!next || t->deadline < next->deadline)) next = t;
      if (!next) break;
      now_ = next->deadline;
      next->active = false;
      auto fire = std::move(next->fire);
      if (fire) fire();
    }
    now_ = end;
  }
  bool anyActive() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const Timer* t) { return t->active; });
  }

 private:
  struct Timer final : ImTimer {
    explicit Timer(ManualTimers& o) : owner(o) { owner.timers_.push_back(this); }
    ~Timer() override { std::erase(owner.timers_, this); }
    void start(std::chrono::milliseconds delay, std::function<void()> f) override {
      deadline = owner.now_ + delay;
      fire = std::move(f);
      active = true;
    }
    void stop() override {
      active = false;
      fire = nullptr;
    }
    bool isActive() const override { return active; }
    ManualTimers& owner;
    std::chrono::milliseconds deadline{0};
    std::function<void()> fire;
    bool active = false;
  };
  std::chrono::milliseconds now_{0};
  std::vector<Timer*> timers_;
};

// Lets queued microtasks, posted events and pending network answers run.
inline void settle(int rounds = 20) {
  for (int i = 0; i < rounds; ++i) {
    provider::microtask::drain();
    GlobalEvents::instance().deliverPending();
    QTest::qWait(2);
  }
}

// Settles until `done` holds or 10 s pass: on a loaded machine a loopback answer can take a second or more.
inline void waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < limit.count()) settle(2);
}

class ImTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    fake::installChatAnswers(fx.opsOf(fake::Host::main), fx.state);
    auto& s = boxes::boxesSettings();
    s = boxes::BoxesSettings{};
    s.documentsFolder = folder.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(keys.path());
    korvella::testing::await(boxes::openDatabase("42"));
    openDatabaseOf42(folder.path());
    signInAs42();
    fx.state.tokens["token-42"] = "42";
    dal::setAuthorization(QStringLiteral("token-42"));
    storeLinks().reset();
    LastMessageId::initialize();
    cancelReadStateSyncQueue();
  }
  void TearDown() override {
    cancelReadStateSyncQueue();
    containers.clear();
    storeLinks().reset();
    settle(3);
    loggedInUser().setValue({});
    korvella::testing::run([] { return db::currentDatabase().close(); });
    db::databaseSettings() = db::DatabaseSettings{};
    if (boxes::Boxes::opened) korvella::testing::await(boxes::Boxes::close());
  }

  provider::Container& container() {
    if (containers.empty()) containers.push_back(std::make_unique<provider::Container>());
    return *containers.back();
  }

  // The requests to one path received since the last clear.
  std::vector<fake::Request> requestsTo(const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& l : fx.log())
      if (l.request.path == path) out.push_back(l.request);
    return out;
  }

  // A community channel of the two-channel fixture answered by channelOf.
  void useCommunityChannels() {
    storeLinks().channelOf = [](const std::string& id) -> models::ChannelPtr {
      if (id != "9001" && id != "9002") return nullptr;
      auto c = std::make_shared<models::ChannelStruct>();
      c->channelId = id;
      c->communityId = "500";
      c->type = models::ChannelType::text;
      return c;
    };
  }

  ManualTimers timers;
  api::testing::ApiFixture fx;
  QTemporaryDir folder, keys;
  std::vector<std::unique_ptr<provider::Container>> containers;
};

}  // namespace korvella::bl::testing

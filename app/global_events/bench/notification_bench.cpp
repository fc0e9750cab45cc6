// 1,000 notifications for messages of channels the user is not looking at,
// beside the same D-Bus calls with fixed texts, on a private bus.
#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include "app/global_events/src/notification_processors.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/notification/local_notification.h"
#include "business_layer/src/providers/user/tests/user_test_support.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/preferences.h"
#include "platform/src/desktop_notifications.h"
#include "tools/testing/await.h"
#include "tools/testing/notification_recorder.h"
#include "tools/testing/private_bus.h"

namespace {

using namespace korvella;
using korvella::testing::run;

constexpr int kMessages = 1000;

// The container, the recorder and the settings all stay alive for as long as the messages do,
// since both benchmarks reach them through one object.
struct Rig {
  QTemporaryDir folder;
  korvella::testing::PrivateBus bus;
  korvella::testing::NotificationRecorder recorder;
  provider::Container container;
  std::vector<std::shared_ptr<const models::MessageStruct>> messages;

  // The notification settings are filled in before init() runs, and the community, the channels
  // and Bob are stored before the first message is sent, because getTitleAndBody looks each of
  // them up by id.
  Rig() {
    dal::Preferences::loadFrom(folder.filePath("prefs.json"));
    bl::testing::openDatabaseOf42(folder.path());
    recorder.serve(bus.connect("recorder"));
    auto& s = bl::localNotificationSettings();
    s.facility = std::make_shared<platform::DesktopNotifications>(bus.connect("client"));
    s.tempFolder = folder.path();
    s.fallbackPicture = [] { return QByteArray("ico"); };
    run([] { return bl::LocalNotification::instance().init(); });
    // With the window reported as focused, shouldSendNotification has to compare channel ids
    // instead of returning true at once.
    global_events::notificationPorts().windowFocused = [] { return true; };
    // No message belongs to "elsewhere", so each one passes that comparison and is shown.
    bl::selectedCommunityAndChannel().setValue({QString("elsewhere"), QString("c1")});
    models::CommunityStruct community;
    community.communityId = "c1";
    community.name = "Rivers";
    container.notifier(bl::communitiesProvider).updateCommunity(community);
    std::vector<models::ChannelPtr> channels;
    for (int i = 0; i < 10; ++i) {
      auto c = std::make_shared<models::ChannelStruct>();
      c->channelId = "ch" + std::to_string(i);
      c->communityId = "c1";
      c->name = "channel " + std::to_string(i);
      c->type = models::ChannelType::text;
      channels.push_back(c);
    }
    run([&] { return container.notifier(bl::channelsProvider).updateChannels(channels); });
    models::UserStruct bob;
    bob.userId = "200";
    bob.nickname = "Bob";
    container.notifier(bl::userProvider("200")).insertUser(bob);
    for (int i = 0; i < kMessages; ++i) {
      // The ids run from 1000 to 1999 and the channels repeat every ten: 1000 goes to ch0, 1009 to
      // ch9 and 1010 to ch0 again, which makes 100 messages per channel.
      auto m = std::make_shared<models::MessageStruct>(1000 + i, "ch" + std::to_string(i % 10),
                                                       "a **short** message", QDateTime::currentDateTime());
      m->author = "200";
      m->channelType = models::ChannelType::text;
      messages.push_back(m);
    }
  }
};

// The rig is built on the first call, which both benchmarks make ahead of their timed loop, so the
// setup is not part of the measurement.
Rig& rig() {
  static Rig r;
  return r;
}

void BM_FixedTextNotifications(benchmark::State& state) {
  auto& r = rig();
  // The payload and both texts are constants, so the loop pays for no store lookups and no text
  // conversion. The title has the form getTitleAndBody gives a message in ch1.
  const QString payload = R"({"channel_id":"ch1","msg_id":"1000","channel_type":"0","action":"im"})";
  // One iteration is a whole batch of 1,000 sends, so the reported time is for the batch and not
  // for one notification.
  for (auto _ : state)
    for (int i = 0; i < kMessages; ++i)
      run([&] { return bl::LocalNotification::instance().sendMsgNotification("Bob: a short message", payload, "Rivers-channel 1"); });
  benchmark::DoNotOptimize(r.recorder.calls.size());
}

void BM_MessageNotifications(benchmark::State& state) {
  auto& r = rig();
  for (auto _ : state)
    for (const auto& m : r.messages) {
      GlobalEventIMSendNotification e;
      e.message = m;
      // The processor is called directly and not through the event bus, so the time covers the
      // focus check, the texts, the payload's JSON and the D-Bus call.
      run([&] { return global_events::sendNotificationIfNecessary(r.container, e); });
    }
  benchmark::DoNotOptimize(r.recorder.calls.size());
}

// The fixed count makes each benchmark send 3,000 notifications, in place of the library choosing
// a count by elapsed time.
BENCHMARK(BM_FixedTextNotifications)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MessageNotifications)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

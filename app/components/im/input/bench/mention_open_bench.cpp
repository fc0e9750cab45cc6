// "@" typed in a community of 100,000 members until the list's first rows are
// drawn, beside the bare first-page member search to the same loopback
// service in the same run. The ratio is what counts.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/testing/await.h"

// Fills a fake chat service with one large community, opens user 42's session on it and keeps a
// mention menu in a shown window, all inside one World that both benchmarks share. The first
// benchmark sets the candidates' trigger, turns the event loop until 50 rows are there and draws a
// frame; the second awaits one direct member search through CommunityApi. Both report their own
// measured span, so building the World on first use stays out of the figures.
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using namespace korvella;
using fake::Json;

// KORVELLA_BENCH_MEMBERS overrides the community's size for a quick look.
const int kMembers = qEnvironmentVariableIsSet("KORVELLA_BENCH_MEMBERS")
                         ? qEnvironmentVariableIntValue("KORVELLA_BENCH_MEMBERS")
                         : 100000;
// Shared by both registrations, so the two averages whose ratio is read rest on the same number of
// rounds.
constexpr int kIterations = 20;
constexpr const char* kCommunity = "900";
constexpr const char* kChannel = "501";

// The channelId written here has to equal kChannel, the id of the channel the World publishes. The
// alias lets C++ reach the candidates object as a property of the root item.
const char* kScene = R"(
import QtQuick
import Korvella.Im.Input
Item {
  width: 480; height: 600
  property alias candidates: candidates
  MentionCandidates { id: candidates; channelId: "501" }
  MentionMenu { id: menu; objectName: "menu"; candidates: candidates; y: 600 - height }
}
)";

struct World {
  QTemporaryDir folder, keys;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  provider::Subscription channels;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> scene;
  QObject* candidates = nullptr;

  World() {
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    fx->state.tokens["token-42"] = "42";
    fx->state.communities[kCommunity] = Json{{"guild_id", kCommunity}, {"name", "Big"}, {"owner_id", "42"}};
    for (int i = 0; i < kMembers; ++i) {
      // Member i gets id 1000000 + i, so i = 7 is user 1000007, "Member 7", "member7". The same id
      // keys both the user record and the membership, which is what joins the two.
      const std::string id = std::to_string(1000000 + i);
      fx->state.users[id] = Json{{"user_id", id},
                                 {"nickname", "Member " + std::to_string(i)},
                                 {"username", "member" + std::to_string(i)},
                                 {"bot", 0}};
      fx->state.members[fake::FakeState::memberKey(kCommunity, id)] = Json{{"user_id", id}, {"roles", Json::array()}};
    }
    // The service's answers, the token and the members are in place before the session opens on
    // them.
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    provider::ProviderBridge::registerQmlTypes();
    bl::installChannelLink();  // the list finds the channel's community through it
    auto channel = std::make_shared<models::ChannelStruct>();
    channel->channelId = kChannel;
    channel->communityId = kCommunity;
    channel->name = "general";
    channel->type = models::ChannelType::text;
    // The listener does nothing; the subscription is held by the World for the rest of the run.
    channels = root.listen(bl::channelsProvider, [](const auto*, const auto&) {});
    // Waits for the channel to be stored before the scene is created, because the menu looks up
    // its community by channel id.
    korvella::testing::await(root.notifier(bl::channelsProvider).updateChannels({channel}));

    window.resize(480, 600);
    window.show();
    QQmlComponent component(&engine);
    component.setData(QByteArray(kScene), QUrl());
    scene.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!scene) qFatal("%s", qPrintable(component.errorString()));
    scene->setParentItem(window.contentItem());
    candidates = scene->property("candidates").value<QObject*>();
    // The first frame is drawn here, so the scene's initial rendering is not charged to the first
    // "@".
    window.grabWindow();
  }
};

World& world() {
  // A local static, because a window can only be created once the application exists. It is never
  // deleted, so its Qt objects do not outlive the application into static destruction.
  static World* w = new World;
  return *w;
}

// "@" until the list holds rows and a frame with them is drawn; then the list closes again.
void BM_MentionListFirstRowsOf100000(benchmark::State& state) {
  World& w = world();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    w.candidates->setProperty("trigger", QStringLiteral("@"));
    // Stops at 50 rows, the page size the bare search asks for, or after ten seconds. Events are
    // turned in slices of at most about 1 ms to keep the polling's share of the measured time
    // small.
    while (w.candidates->property("count").toInt() < 50 && t.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    w.window.grabWindow();
    // Taken before the row check and the closing of the list, so neither counts.
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    if (w.candidates->property("count").toInt() < 50) {
      state.SkipWithError(qPrintable(QStringLiteral("rows: %1 after %2 searches")
                                         .arg(w.candidates->property("count").toInt())
                                         .arg(w.candidates->property("searches").toInt())));
    }
    w.candidates->setProperty("trigger", QString());
    QCoreApplication::processEvents();
  }
}

// The bare first page of 50 members from the same service.
void BM_BareMemberSearchOf100000(benchmark::State& state) {
  // Called for its effect: the first call sets up the service and the session, which this
  // benchmark needs even when it is run alone through a filter.
  World& w = world();
  (void)w;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const api::CommunityApi api(dal::dio());
    const std::string community = kCommunity;
    const std::optional<std::string> keyword = std::string();
    const api::SearchMembersArgs args{.excludeBot = false, .limit = 50};
    auto result = korvella::testing::await(api.searchCommunityMembers(community, keyword, args));
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    // Exactly 50 members are expected, so a community made smaller than that through the
    // environment variable ends here with an error.
    if (!result.data || result.data->size() != 50) state.SkipWithError("no page");
  }
}

BENCHMARK(BM_MentionListFirstRowsOf100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);
BENCHMARK(BM_BareMemberSearchOf100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kIterations);

}  // namespace

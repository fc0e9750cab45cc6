// Dragging a row with the pointer in the community's role list (100 roles) and in its channel list editor (200
// channels in 20 categories), each beside a bare ListView of as many plain rows dragged the same way: the 95th
// percentile of the frame times while the row follows the pointer. After the drag the row is dropped four rows
// further down: "drop_ms" is the release to the frame that shows the new order (the request goes to the
// loopback service, which takes it).
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <functional>
#include <memory>
#include <vector>

#include "bench/dragged_view.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_chat.h"

Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_SettingsPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr int kRoles = 100, kCategories = 20, kPerCategory = 10;
constexpr int kWidth = 828, kHeight = 720;
constexpr int kAmplitude = 180;

// User 42 owns c1: 100 roles under everyone, 20 categories of ten channels (every fourth a voice channel).
struct Service {
  QTemporaryDir folder, keys;
  provider::Container root;
  api::testing::ApiFixture fx;
  std::vector<provider::Subscription> keep;
  Service() {
    fake::installChatAnswers(fx.opsOf(fake::Host::main), fx.state);
    fx.state.tokens["token-42"] = "42";
    fx.state.users["42"] = Json{{"user_id", "42"}, {"nickname", "Me"}, {"username", "me42"}};
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    fx.state.communities["1"] = Json{{"community_id", "1"}, {"name", "Korvella Demo"}, {"owner_id", "42"}};
    models::CommunityStruct c;
    c.communityId = "1";
    c.name = "Korvella Demo";
    c.ownerId = "42";
    QCoro::waitFor(root.notifier(bl::communitiesProvider).add(std::move(c)));

    keep.push_back(root.listen(bl::rolesProvider, [](const auto*, const auto&) {}));
    auto role = [&](const std::string& id, const std::string& name, int position, int type) {
      fx.state.roles[id] = Json{{"community_id", "1"}, {"role_id", id},       {"name", name},
                                {"color", 0x3BA55C},   {"permissions", "0"}, {"position", position},
                                {"type", type},        {"mentionable", false}, {"visible", true}};
      root.notifier(bl::rolesProvider).addRole(models::RoleStruct::fromJson(fx.state.roles[id]));
    };
    role("1", "everyone", 0, 1);
    for (int i = 1; i <= kRoles; ++i) role(std::to_string(100 + i), "Role " + std::to_string(i), kRoles + 1 - i, 0);

    keep.push_back(root.listen(bl::channelsProvider, [](const auto*, const auto&) {}));
    std::vector<models::ChannelPtr> channels;
    int text = 0, voice = 0;
    auto channel = [&](const std::string& id, const std::string& name, int type, int position,
                       const std::string& parent) {
      Json j{{"channel_id", id}, {"community_id", "1"}, {"name", name}, {"type", type},
             {"position", position}, {"parent_id", parent}};
      fx.state.channels[id] = j;
      channels.push_back(models::ChannelStruct::fromJson(j));
    };
    for (int k = 0; k < kCategories; ++k) {
      const std::string category = std::to_string(1000 + k);
      channel(category, "CATEGORY " + std::to_string(k + 1), 127, k, "0");
      for (int i = 0; i < kPerCategory; ++i) {
        const bool isVoice = i % 4 == 3;
        channel(std::to_string(2000 + k * kPerCategory + i), "channel-" + std::to_string(k * kPerCategory + i),
                isVoice ? 1 : 0, isVoice ? voice++ : text++, category);
      }
    }
    QCoro::waitFor(root.notifier(bl::channelsProvider).updateChannels(std::move(channels)));
    fx.clearLog();
  }
};

void serve() { static Service* service = new Service; (void)service; }

const char* kRolePage = R"(
import QtQuick
import Korvella.WebPc.Settings
CommunityIdentityGroupListWebPage { width: 828; height: 720; communityId: "1" }
)";

const char* kChannelPage = R"(
import QtQuick
import Korvella.WebPc.Settings
CommunityChannelSettingsWebPage {
  width: 828; height: 720
  dialogModel: QtObject { property string communityId: "1" }
}
)";

// %1 rows of %2 pixels drawn as the pages draw theirs (a handle, an icon, the name, a count, two buttons and a
// divider) with plain items; a row picked up moves a plain copy with the pointer.
const char* kBareList = R"(
import QtQuick
Item {
  width: 828; height: 720
  ListView {
    id: list
    x: 32; width: 764; height: 720
    interactive: false
    model: %1
    delegate: Rectangle {
      required property int index
      objectName: "bareRow_" + index
      width: 764; height: %2
      radius: 8
      color: drag.active ? "#f0f0f0" : "transparent"
      opacity: drag.active ? 0.3 : 1
      Text { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "\u2261"; font.pixelSize: 20; color: "#999999" }
      Rectangle { x: 36; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; radius: 10; color: "#3ba55c" }
      Text { x: 64; width: 200; elide: Text.ElideRight; anchors.verticalCenter: parent.verticalCenter
             text: "Row " + parent.index; font.pixelSize: 14 }
      Text { x: 300; anchors.verticalCenter: parent.verticalCenter; text: "2 Members"; font.pixelSize: 14; color: "#666666" }
      Text { x: 680; anchors.verticalCenter: parent.verticalCenter; text: "\u270e"; font.pixelSize: 18 }
      Text { x: 720; anchors.verticalCenter: parent.verticalCenter; text: "\u2716"; font.pixelSize: 18 }
      Rectangle { x: 32; width: parent.width - 32; height: 1; anchors.bottom: parent.bottom; color: "#e5e5e5" }
      DragHandler {
        id: drag
        target: null
        onActiveChanged: proxy.visible = active
        onCentroidChanged: if (active) proxy.y = centroid.scenePosition.y - proxy.height / 2
      }
    }
  }
  Rectangle {
    id: proxy
    objectName: "bareProxy"
    visible: false
    x: 32; width: 764; height: %2; radius: 8; color: "#eeeeee"
    Text { x: 64; anchors.verticalCenter: parent.verticalCenter; text: "Row"; font.pixelSize: 14 }
  }
}
)";

struct Scene {
  std::unique_ptr<bench::DraggedView> view;
  QQuickItem* picked = nullptr;
  Scene(const QByteArray& source, const QString& pickedName) {
    view = std::make_unique<bench::DraggedView>(source.constData(), kWidth, kHeight);
    picked = view->waitForItem(pickedName);
    view->pickUp(picked, 16);
  }
};

// Drags the row for the benchmark's iterations; with `dropped` the release is timed until `dropped` holds.
void drag(benchmark::State& state, const QByteArray& source, const QString& pickedName, int rowHeight,
          const std::function<bool(QQuickItem*)>& dropped = {}) {
  serve();
  Scene scene(source, pickedName);
  const auto* proxy = scene.view->root()->findChild<QQuickItem*>(QStringLiteral("bareProxy"));
  const bool lifted = scene.picked->property("dragging").toBool() || (proxy && proxy->isVisible());
  if (!lifted) state.SkipWithError("the row was not picked up");
  bench::dragAndCountP95(state, *scene.view, kAmplitude);
  if (!dropped) return;
  // Over the middle of the row four rows below the picked one.
  scene.view->moveBy(4 * rowHeight - scene.view->offset());
  QElapsedTimer clock;
  clock.start();
  scene.view->drop();
  (void)QTest::qWaitFor([&] { return dropped(scene.view->root()); }, 10000);
  scene.view->render();
  state.counters["drop_ms"] = double(clock.nsecsElapsed()) / 1e6;
  if (!dropped(scene.view->root())) state.SkipWithError("the drop did not change the order");
}

void BM_DragIn100Roles(benchmark::State& state) {
  // "Role 2" (id 102), the second row, dropped before "Role 6": fifth.
  drag(state, kRolePage, QStringLiteral("roleRow_Role 2"), 62, [](QQuickItem* page) {
    QObject* model = page->property("model").value<QObject*>();
    auto* list = qobject_cast<QAbstractItemModel*>(model);
    return list && list->rowCount() == kRoles && list->index(4, 0).data(Qt::UserRole + 1).toString() == "102";
  });
}

void BM_DragInBareListOf100(benchmark::State& state) {
  drag(state, QString::fromLatin1(kBareList).arg(kRoles).arg(62).toLatin1(), QStringLiteral("bareRow_1"), 62);
}

void BM_DragIn200Channels(benchmark::State& state) {
  // The first category's first channel, dropped four rows further down in its category.
  drag(state, kChannelPage, QStringLiteral("channelListRow_2000"), 50, [](QQuickItem* page) {
    QObject* editor = page->property("editor").value<QObject*>();
    int row = -1;
    QMetaObject::invokeMethod(editor, "rowOf", Q_RETURN_ARG(int, row), Q_ARG(QString, QStringLiteral("2000")));
    return row > 2;
  });
}

void BM_DragInBareListOf220(benchmark::State& state) {
  drag(state, QString::fromLatin1(kBareList).arg(kCategories * (kPerCategory + 1)).arg(50).toLatin1(),
       QStringLiteral("bareRow_1"), 50);
}

}  // namespace

// 240 frames: the pointer goes down 180 pixels and back, twice.
BENCHMARK(BM_DragInBareListOf100)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(BM_DragIn100Roles)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(BM_DragInBareListOf220)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(BM_DragIn200Channels)->Unit(benchmark::kMillisecond)->Iterations(240);

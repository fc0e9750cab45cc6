// Sign-in to the first home frame for an account in 50 communities of 10 channels each (500 in all), the first
// community open, against the loopback service: the real shell (its controller, session start-up, rail, channel
// list pane, user bar and chat pane, from the real stores) against the same layout over plain item models filled
// from the service's community list after the same sign-in. Each round signs out outside the timing.
#include <benchmark/benchmark.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include <qcoro/qcorotask.h>

#include "app/pages/home/tests/qml/demo_service_setup.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"
#include "provider/src/qml_bridge.h"

Q_IMPORT_QML_PLUGIN(Korvella_RouterPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_HomePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Home_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_ListPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupChatPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Sheets_DmMenuPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ImPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Im_InputPlugin)

namespace {

using namespace korvella;

constexpr int kCommunities = 50;
constexpr int kChannelsEach = 10;

const char* kHome = R"(
import QtQuick
import Korvella.Home
HomePage { width: 1280; height: 800 }
)";

// The shell's layout: rail (dm item, the community list with the rail's buttons and icons), the channel column
// and the chat pane, over two plain models.
const char* kPlainShell = R"(
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.Home
Rectangle {
  id: page
  width: 1280; height: 800
  color: Theme.tokens.colors.background01
  required property var communities
  required property var channels
  Rectangle {
    id: rail
    width: 72; height: parent.height
    color: Theme.tokens.colors.background03
    RailButton { id: dm; y: 12; tooltip: "Direct Messages" }
    ListView {
      objectName: "railList"
      anchors { top: dm.bottom; topMargin: 6; bottom: parent.bottom; left: parent.left; right: parent.right }
      clip: true
      cacheBuffer: 320
      model: page.communities
      delegate: RailButton {
        id: row
        required property string name
        required property string icon
        required property bool current
        required property bool unreadShown
        required property int unreadNumber
        height: 58
        selected: current
        tooltip: name
        badgeShown: unreadShown
        badgeNumber: unreadNumber
        CommunityIcon { name: row.name; icon: row.icon; size: 48; radius: row.selected ? 16 : 24 }
      }
    }
  }
  Rectangle {
    id: centre
    anchors { left: rail.right; top: parent.top; bottom: parent.bottom }
    width: 240
    color: Theme.tokens.colors.background02
    ListView {
      objectName: "channelList"
      anchors.fill: parent
      model: page.channels
      delegate: Item {
        required property string name
        width: ListView.view.width; height: 42
        Text { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "# " + parent.name; font.pixelSize: 14 }
      }
    }
  }
  Rectangle {
    anchors { left: centre.right; right: parent.right; top: parent.top; bottom: parent.bottom }
    color: Theme.tokens.colors.background01
    Text { x: 16; y: 16; text: "# text-1"; font.pixelSize: 16 }
  }
}
)";

constexpr const char* kEmail = "bench@korvella.local";
constexpr const char* kPassword = "demo-password";

// The loopback service holding the account with its communities and channels; a private HOME and secure store.
struct World {
  QTemporaryDir home;
  std::unique_ptr<api::testing::ApiFixture> fx;
  std::unique_ptr<fake::SocketPeer> peer;
  provider::Container root;
  QQmlEngine engine;
  std::string firstCommunity;

  World() {
    korvella::testing::startDemoService(home, fx, peer);
    auto& st = fx->state;
    st.accounts.clear();
    st.communities.clear();
    st.channels.clear();
    st.members.clear();
    const std::string me = st.addUser("bench", kEmail, kPassword);
    for (int c = 0; c < kCommunities; ++c) {
      const std::string id = st.newId();
      if (c == 0) firstCommunity = id;
      st.communities[id] = fake::Json{{"community_id", id},
                                      {"name", "Community " + std::to_string(c + 1)},
                                      {"icon", ""},
                                      {"owner_id", me},
                                      {"description", ""}};
      st.roles[id] = fake::chat::everyoneRole(id);
      st.members[fake::FakeState::memberKey(id, me)] =
          fake::Json{{"user_id", me}, {"community_id", id}, {"roles", fake::Json::array()}};
      for (int i = 0; i < kChannelsEach; ++i) {
        const std::string channel = st.newId();
        st.channels[channel] = fake::Json{
            {"channel_id", channel}, {"community_id", id}, {"name", "text-" + std::to_string(i + 1)}, {"type", 0},
            {"parent_id", ""},       {"position", i}};
      }
    }
    provider::Container::setRoot(&root);
    bl::installUserPrefsLinks();
    provider::ProviderBridge::registerQmlTypes();
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

void signIn() {
  models::SignInBody body;
  body.email = kEmail;
  body.password = kPassword;
  if (QCoro::waitFor(bl::login(body)) != bl::kCodeSuccess) qFatal("the bench account could not sign in");
}

// Back to a signed-out start; the shown screen goes first while still signed in.
void signOut(std::unique_ptr<QQuickItem>& item) {
  item.reset();
  QCoro::waitFor(bl::logout(true));
  bl::selectedCommunityAndChannel().setValue({});
  if (auto db = db::currentDatabasePointer()) QCoro::waitFor(db->close());
  if (boxes::Boxes::opened) QCoro::waitFor(boxes::Boxes::close());
  QCoreApplication::processEvents();
}

QQuickItem* findNamed(QQuickItem* item, const QString& name) {
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems())
    if (QQuickItem* found = findNamed(child, name)) return found;
  return nullptr;
}

int countOf(QQuickItem* root, const char* name) {
  QQuickItem* list = findNamed(root, QString::fromLatin1(name));
  return list ? list->property("count").toInt() : 0;
}

// Signs in, builds the screen and turns the event loop until the rail holds every community and the channel
// column the first community's channels, then draws a frame; `models` fills the plain models when there are any.
// Without `timedSignIn` the sign-in runs outside the timing: what the screen itself costs.
template <typename Models>
void firstFrame(benchmark::State& state, const char* source, Models models, bool timedSignIn) {
  World& w = world();
  QQuickWindow window;
  window.resize(1280, 800);
  window.show();
  for (auto _ : state) {
    if (!timedSignIn) state.PauseTiming();
    signIn();
    if (!timedSignIn) state.ResumeTiming();
    bl::selectedCommunityAndChannel().setValue({std::nullopt, QString::fromStdString(w.firstCommunity)});
    QQmlComponent component(&w.engine);
    component.setData(source, QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.createWithInitialProperties(models())));
    if (!item) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    item->setParentItem(window.contentItem());
    QElapsedTimer guard;
    guard.start();
    bool ready = false;
    while (!ready && guard.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      ready = countOf(item.get(), "railList") >= kCommunities && countOf(item.get(), "channelList") >= kChannelsEach;
    }
    if (!ready) {
      state.SkipWithError("the rail or the channel column never filled");
      return;
    }
    window.grabWindow();
    state.PauseTiming();
    signOut(item);
    state.ResumeTiming();
  }
}

void BM_HomeFirstFrame(benchmark::State& state) {
  firstFrame(
      state, kHome, [] { return QVariantMap{}; }, state.range(0));
}

// The same sign-in, the joined communities with their channels in one request, and the rows put into plain
// item models.
void BM_PlainShellFirstFrame(benchmark::State& state) {
  std::unique_ptr<QStandardItemModel> communities, channels;
  firstFrame(
      state, kPlainShell,
      [&] {
        const auto answer = QCoro::waitFor(api::CommunityApi(dal::dio()).getCommunities({}));
        enum { name = Qt::UserRole + 1, icon, current, unreadShown, unreadNumber };
        communities = std::make_unique<QStandardItemModel>();
        communities->setItemRoleNames({{name, "name"},
                                       {icon, "icon"},
                                       {current, "current"},
                                       {unreadShown, "unreadShown"},
                                       {unreadNumber, "unreadNumber"}});
        channels = std::make_unique<QStandardItemModel>();
        channels->setItemRoleNames({{name, "name"}});
        const std::string selected = world().firstCommunity;
        for (const auto& c : answer.data ? answer.data->communities : std::vector<models::GetCommunityStruct>{}) {
          auto* row = new QStandardItem;
          row->setData(QString::fromStdString(c.name), name);
          row->setData(QString::fromStdString(c.icon), icon);
          row->setData(c.communityId == selected, current);
          row->setData(false, unreadShown);
          row->setData(0, unreadNumber);
          communities->appendRow(row);
          if (c.communityId != selected) continue;
          for (const auto& channel : c.channels) {
            auto* item = new QStandardItem;
            item->setData(QString::fromStdString(channel->name), name);
            channels->appendRow(item);
          }
        }
        return QVariantMap{{QStringLiteral("communities"), QVariant::fromValue<QObject*>(communities.get())},
                           {QStringLiteral("channels"), QVariant::fromValue<QObject*>(channels.get())}};
      },
      state.range(0));
}

// Argument 1: the sign-in is timed; 0: only the screen (and the plain models' request and rows).
BENCHMARK(BM_PlainShellFirstFrame)
    ->ArgName("timedSignIn")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_HomeFirstFrame)->ArgName("timedSignIn")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

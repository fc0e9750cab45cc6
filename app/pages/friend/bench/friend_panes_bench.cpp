// The friend screens with many friends, each beside a bare ListView of the same rows in the same program:
// - the desktop group dialog with 5,000 friends: its first frame, and the frame after one search keystroke (the
//   bare list filtered by a plain loop);
// - the friends pane with 10,000 friends of user 42, loaded from the loopback service through the real relation,
//   user and friend models, each with an avatar picture kept in the media cache: its first frame, beside a
//   ListView of 10,000 rows of the same picture (a plain Image of the file) and the same two texts; the pane's
//   list model under the bare rows, and the pane's rows without their buttons, show where the difference lies.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

#include "app/pages/chat/group_chat/bench/bare_friend_list.h"
#include "bench/cached_avatars.h"
#include "app/pages/chat/group_chat/src/group_create.h"
#include "business_layer/src/providers/contacts/friend_model.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_social.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_RightPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_FriendPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupChatPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_PowerFormPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr int kGroupFriends = 5000;
constexpr int kPaneFriends = 10000;

const char* const kStems[] = {"Anna", "Bram", "Chen", "Dara", "张伟", "Emil", "😀 Fox", "Gita", "Hugo", "1abc"};

std::string nameOf(int i) { return std::string(kStems[i % 10]) + " " + std::to_string(i); }

void render(QQuickWindow& window) {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  benchmark::DoNotOptimize(window.grabWindow());
}

QQmlEngine& engine() {
  static QQmlEngine* e = [] {
    auto* out = new QQmlEngine;
    out->addImportPath(QStringLiteral("qrc:/qt-project.org/imports"));
    return out;
  }();
  return *e;
}

// The scene made, shown and drawn once per iteration; `between` runs after the first frame (then that frame is not
// timed) and the frame after it is.
template <class Fill, class Between>
void frames(benchmark::State& state, QQmlComponent& component, QSize size, Fill fill, Between between,
            bool timeBetween) {
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(size);
  window.show();
  for (auto _ : state) {
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
    if (!page) qFatal("%s", qPrintable(component.errorString()));
    page->setSize(size);
    page->setParentItem(window.contentItem());
    fill(page.get());
    if (timeBetween) {
      state.PauseTiming();
      render(window);
      state.ResumeTiming();
      between(page.get());
    }
    render(window);
    state.PauseTiming();
    page.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// ---- the group dialog ----

std::vector<bl::FriendInfo> groupFriends() {
  std::vector<bl::FriendInfo> out;
  for (int i = 0; i < kGroupFriends; ++i) {
    models::UserStruct u;
    u.userId = std::to_string(20000 + i);
    u.nickname = nameOf(i);
    u.username = "friend" + std::to_string(i);
    out.push_back({bl::contactAlphabetTag(QString::fromStdString(u.nickname)), u});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.tagIndex < b.tagIndex; });
  return out;
}

// The dialog reads no friend model here: its picker is given the list, as the bare list is given its array. The
// friends' records are stored, as a signed-in user's friends are, so the rows' live names look nothing up.
provider::Container& groupContainer(const std::vector<bl::FriendInfo>& friends) {
  static std::vector<provider::Subscription> records;
  static provider::Container* c = [&friends] {
    auto* out = new provider::Container;
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    bl::loggedInUser().setValue({me});
    chat::GroupCreatePicker::debounceMs() = 0;
    for (const auto& f : friends) {
      records.push_back(out->listen(bl::userProvider(f.user.userId), [](const auto*, const auto&) {}));
      out->notifier(bl::userProvider(f.user.userId)).insertUser(f.user);
    }
    return out;
  }();
  return *c;
}

void group(benchmark::State& state, bool dialog, bool keystroke) {
  static const std::vector<bl::FriendInfo> list = groupFriends();
  provider::Container::setRoot(&groupContainer(list));
  const QVariantList rows = dialog ? QVariantList() : bench::bareFriendRows(list);
  QQmlComponent component(&engine());
  if (dialog)
    component.loadUrl(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Friend/GroupCreateWebPage.qml")));
  else
    component.setData(bench::kBareFriendList, QUrl());
  frames(
      state, component, QSize(600, 800),
      [&](QQuickItem* page) {
        if (dialog)
          page->property("picker").value<chat::GroupCreatePicker*>()->setFriends(list);
        else
          page->setProperty("all", rows);
      },
      [&](QQuickItem* page) {
        if (dialog)
          page->property("picker").value<chat::GroupCreatePicker*>()->onSearch(QStringLiteral("a"));
        else
          QMetaObject::invokeMethod(page, "search", Q_ARG(QVariant, QStringLiteral("a")));
      },
      keystroke);
}

void BM_GroupDialogFirstFrame_BareList(benchmark::State& s) { group(s, false, false); }
void BM_GroupDialogFirstFrame(benchmark::State& s) { group(s, true, false); }
void BM_GroupDialogKeystroke_BareList(benchmark::State& s) { group(s, false, true); }
void BM_GroupDialogKeystroke(benchmark::State& s) { group(s, true, true); }

// ---- the friends pane ----

struct FriendWorld {
  QTemporaryDir folder, keys;
  bench::CachedAvatars avatars;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  std::vector<provider::Subscription> keep;

  FriendWorld() {
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    fake::installSocialAnswers(fx->opsOf(fake::Host::main), fx->opsOf(fake::Host::wallet), fx->state);
    auto& s = fx->state;
    s.tokens["token-42"] = "42";
    s.users["42"] = Json{{"user_id", "42"}, {"nickname", "Me"}, {"username", "me"}, {"avatar", ""}};
    for (int i = 0; i < kPaneFriends; ++i) {
      const std::string id = std::to_string(30000 + i);
      s.users[id] =
          Json{{"user_id", id}, {"nickname", nameOf(i)}, {"username", "friend" + id}, {"avatar", avatars.keyFor(id)}};
      s.tables["relations"]["42/" + id] = 1;
      s.tables["relations"][id + "/42"] = 1;
    }
    bl::relationHooks().socketConnected = [] { return true; };
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    // What the home keeps alive while the friend pages come and go.
    keep.push_back(root.listen(bl::friendModelProvider, [](const auto*, const auto&) {}));
    keep.push_back(root.listen(bl::relationshipApplyProvider, [](const auto*, const auto&) {}));
    keep.push_back(root.listen(bl::numFriendRequestProvider, [](const auto*, const auto&) {}));
    const bool loaded = QTest::qWaitFor(
        [this] {
          try {
            return root.read(bl::friendModelProvider).allFriends().size() == size_t(kPaneFriends);
          } catch (const std::exception&) {  // a friend whose record has not come yet
            return false;
          }
        },
        60000);
    if (!loaded) qFatal("the friends did not load");
  }
};

FriendWorld& friendWorld() {
  static FriendWorld* w = new FriendWorld;
  return *w;
}

const char* kPane = R"(
import QtQuick
import Korvella.Friend
AllFriendsWidget { pages: FriendPagesState {} }
)";

// The pane's list model under the bare list's rows: where the difference lies.
const char* kModelInBareList = R"(
import QtQuick
import Korvella.Friend
ListView {
  model: FriendListModel {}
  delegate: Text { required property string name; text: name; height: 56; font.pixelSize: 14 }
}
)";

const char* kRowsWithoutTrailing = R"(
import QtQuick
import Korvella.Friend
ListView {
  id: l
  model: FriendListModel {}
  delegate: FriendsListItem { width: l.width }
}
)";

// The same rows drawn bare over a plain list model: the picture, the name and the user name.
const char* kBareList = R"(
import QtQuick
ListView {
  property url picture
  delegate: Row {
    required property string name
    required property string username
    height: 60; spacing: 12
    Image { source: picture; width: 36; height: 36; sourceSize: Qt.size(36, 36); anchors.verticalCenter: parent.verticalCenter }
    Column {
      anchors.verticalCenter: parent.verticalCenter
      Text { text: name; font.pixelSize: 14 }
      Text { text: username; font.pixelSize: 12 }
    }
  }
}
)";

// The bare list's model: two texts a row.
struct BareRows : QAbstractListModel {
  std::vector<std::pair<QString, QString>> rows;
  int rowCount(const QModelIndex&) const override { return int(rows.size()); }
  QVariant data(const QModelIndex& i, int role) const override {
    const auto& r = rows[size_t(i.row())];
    return role == Qt::UserRole ? r.first : r.second;
  }
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "name"}, {Qt::UserRole + 1, "username"}}; }
};

void pane(benchmark::State& state, bool real, const char* source = kPane) {
  FriendWorld& w = friendWorld();
  provider::Container::setRoot(&w.root);
  BareRows rows;
  if (!real)
    for (const auto& f : w.root.read(bl::friendModelProvider).allFriends())
      rows.rows.push_back({QString::fromStdString(f.user.nickname), QString::fromStdString(f.user.username)});
  QQmlComponent component(&engine());
  component.setData(real ? source : kBareList, QUrl());
  frames(
      state, component, QSize(760, 720),
      [&](QQuickItem* page) {
        if (real) return;
        page->setProperty("picture", w.avatars.fileUrl());
        page->setProperty("model", QVariant::fromValue<QObject*>(&rows));
      },
      [](QQuickItem*) {}, false);
}

void BM_FriendsPaneFirstFrame_BareList(benchmark::State& s) { pane(s, false); }
void BM_FriendsPaneFirstFrame(benchmark::State& s) { pane(s, true); }
void BM_FriendModelInBareListFirstFrame(benchmark::State& s) { pane(s, true, kModelInBareList); }
void BM_RowsWithoutTrailingFirstFrame(benchmark::State& s) { pane(s, true, kRowsWithoutTrailing); }

BENCHMARK(BM_GroupDialogFirstFrame_BareList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupDialogFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupDialogKeystroke_BareList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupDialogKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FriendsPaneFirstFrame_BareList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FriendsPaneFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FriendModelInBareListFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsWithoutTrailingFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

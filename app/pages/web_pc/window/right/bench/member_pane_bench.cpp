// The community member pane appending its 50th page of 20 rows at the end of the viewport, beside a bare ListView
// appending the same 20 rows to the same 980: each member's avatar picture (kept in the media cache; a plain Image
// of the same file in the bare rows), name and user name. The pane's page is asked for untimed and held at the loopback
// service; the timing starts when it is let go, so it holds the answer's delivery, the rows' insertion and the
// frame that shows them. The bare list's rows are local, so a second bare case fetches the same page of the same
// service first (the same request, its answer decoded into the same records): what any list of these rows pays.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>
#include <optional>

#include "app/mixins/member_pages.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/tests/im_session_support.h"
#include "bench/cached_avatars.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_chat.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_WebPc_RightPlugin)

namespace {

using namespace korvella;
using fake::Json;

constexpr int kPages = 50;
constexpr int kPageSize = 20;

struct World {
  QTemporaryDir folder, keys;
  bench::CachedAvatars avatars;
  std::unique_ptr<api::testing::ApiFixture> fx = std::make_unique<api::testing::ApiFixture>();
  provider::Container root;
  provider::Subscription keepCommunities;
  QQmlEngine engine;

  World() {
    fake::installChatAnswers(fx->opsOf(fake::Host::main), fx->state);
    auto& s = fx->state;
    s.tokens["token-42"] = "42";
    s.communities["c1"] = Json{{"community_id", "c1"}, {"name", "Crowd"}, {"owner_id", "42"}};
    auto put = [this, &s](const std::string& id, const std::string& name) {
      s.users[id] = Json{{"user_id", id}, {"nickname", name}, {"username", "user" + id}, {"avatar", avatars.keyFor(id)}};
      s.members[fake::FakeState::memberKey("c1", id)] =
          Json{{"user_id", id}, {"community_id", "c1"}, {"roles", Json::array()}};
    };
    put("42", "Me");
    // One more than the 50 pages, so that the 50th is not the last.
    for (int i = 0; i < kPages * kPageSize; ++i) put(std::to_string(10000 + i), "Member " + std::to_string(i));
    bl::testing::openImSessionOf42(folder.path(), keys.path(), root);
    models::CommunityStruct c;
    c.communityId = "c1";
    c.name = "Crowd";
    c.ownerId = "42";
    keepCommunities = root.listen(bl::communitiesProvider, [](const auto*, const auto&) {});
    [](provider::Container& r, models::CommunityStruct community) -> QCoro::Task<> {
      co_await r.notifier(bl::communitiesProvider).add(std::move(community));
    }(root, std::move(c));
    engine.addImportPath(QStringLiteral("qrc:/qt-project.org/imports"));
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

void render(QQuickWindow& window) {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  benchmark::DoNotOptimize(window.grabWindow());
}

QQuickItem* child(QQuickItem* item, const char* name) {
  if (item->objectName() == QLatin1String(name)) return item;
  for (QQuickItem* c : item->childItems())
    if (QQuickItem* found = child(c, name)) return found;
  return nullptr;
}

void waitFor(const std::function<bool()>& done, const char* what) {
  if (!QTest::qWaitFor(done, 20000)) qFatal("%s", what);
}

const char* kPane = R"(
import QtQuick
import Korvella.WebPc.Right
CommunityMembersWebPage { width: 900; height: 700; communityId: "c1" }
)";

// The row of both bare lists: the avatar's picture, the name and the user name.
#define BARE_ROW \
  "property url picture\n" \
  "delegate: Row { required property string name; required property string username; height: 64; spacing: 12\n" \
  "  Image { source: picture; width: 32; height: 32; sourceSize: Qt.size(32, 32) }\n" \
  "  Column { Text { text: name; font.pixelSize: 14 } Text { text: username; font.pixelSize: 12 } } }\n"

// The pane's model under the bare list's rows: where the difference lies.
const char* kModelInBareList = R"(
import QtQuick
import Korvella.WebPc.Right
ListView {
  objectName: "memberTable"
  width: 900; height: 700
  property alias pane: members
  model: CommunityMembersPane { id: members; communityId: "c1" }
  onAtYEndChanged: if (atYEnd && count > 0) members.loadMore()
)" BARE_ROW "}";

const char* kBare = R"(
import QtQuick
ListView {
  width: 900; height: 700
  model: ListModel { id: rows }
  function add(from, n) {
    for (let i = from; i < from + n; ++i) rows.append({ name: "Member " + i, username: "user" + (10000 + i) })
  }
  function addRows(list) { for (const r of list) rows.append(r) }
)" BARE_ROW "}";

// The 50th page as the pane asks for it, decoded into the bare list's rows. Asked for untimed and held at the
// service like the pane's, so both cases time the same delivery.
QCoro::Task<> fetchFiftiethPage(std::optional<QVariantList>* rows) {
  const api::CommunityApi api(dal::dio());
  auto result = co_await api.searchCommunityMembersV3("c1", "", std::to_string(kPages), kPageSize);
  if (!result.status || !result.data || int(result.data->list.size()) != kPageSize) qFatal("the page did not come");
  QVariantList out;
  for (const auto& u : result.data->list)
    out << QVariantMap{{QStringLiteral("name"), app::members::memberRowName(u)},
                       {QStringLiteral("username"), QString::fromStdString(u.username)}};
  rows->emplace(std::move(out));
}

void append(benchmark::State& state, bool pane, const char* source = kPane, bool fetch = false) {
  World& w = world();
  QQmlComponent component(&w.engine);
  component.setData(pane ? source : kBare, QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  QQuickWindow window;
  window.resize(900, 700);
  window.show();
  auto& service = w.fx->fakeOf(fake::Host::main);
  // One append from a fresh page; `timed` starts the clock at the answer's release and stops it after the frame.
  const auto once = [&](bool timed) {
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
    if (!page) qFatal("%s", qPrintable(component.errorString()));
    page->setParentItem(window.contentItem());
    page->setProperty("picture", w.avatars.fileUrl());
    QQuickItem* list = pane ? child(page.get(), "memberTable") : page.get();
    QObject* model = pane ? page->property("pane").value<QObject*>() : nullptr;
    const int before = (kPages - 1) * kPageSize;
    if (pane) {
      for (int p = 1; p < kPages; ++p) {
        waitFor([&] { return !model->property("loading").toBool() && model->property("count").toInt() >= p * kPageSize; },
                "a page did not come");
        if (p < kPages - 1) QMetaObject::invokeMethod(model, "loadMore");
      }
      // The end in view asks for the 50th page, which the service keeps until the timing starts.
      service.holdAnswers(true);
    } else {
      QMetaObject::invokeMethod(page.get(), "add", Q_ARG(QVariant, 0), Q_ARG(QVariant, before));
    }
    std::optional<QVariantList> fetched;
    if (fetch) {
      service.holdAnswers(true);
      (void)fetchFiftiethPage(&fetched);
    }
    render(window);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    render(window);
    if (pane || fetch) waitFor([&] { return service.heldAnswers() > 0; }, "the 50th page was not asked for");
    if (timed) state.ResumeTiming();
    if (pane) {
      service.holdAnswers(false);
      // Turned by hand: a wait that sleeps between its checks would time its own naps.
      while (model->property("count").toInt() != before + kPageSize) QCoreApplication::processEvents();
    } else if (fetch) {
      service.holdAnswers(false);
      while (!fetched) QCoreApplication::processEvents();
      QMetaObject::invokeMethod(page.get(), "addRows", Q_ARG(QVariant, QVariant(*fetched)));
    } else {
      QMetaObject::invokeMethod(page.get(), "add", Q_ARG(QVariant, before), Q_ARG(QVariant, kPageSize));
    }
    render(window);
    if (timed) state.PauseTiming();
    page.reset();
    QCoreApplication::processEvents();
  };
  // Whatever the process or the case does the first time (type and glyph caches, the first pictures, the first
  // answers) is paid here, untimed, by every case alike: otherwise the first case run in a process pays it all.
  once(false);
  for (auto _ : state) {
    state.PauseTiming();
    once(true);
    state.ResumeTiming();
  }
}

void BM_AppendFiftiethPage_BareList(benchmark::State& s) { append(s, false); }
void BM_AppendFiftiethPage_BareGetAndList(benchmark::State& s) { append(s, false, kBare, true); }
void BM_AppendFiftiethPage_MemberPane(benchmark::State& s) { append(s, true); }
void BM_AppendFiftiethPage_PaneModelInBareList(benchmark::State& s) { append(s, true, kModelInBareList); }

BENCHMARK(BM_AppendFiftiethPage_BareList)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AppendFiftiethPage_BareGetAndList)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AppendFiftiethPage_MemberPane)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AppendFiftiethPage_PaneModelInBareList)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

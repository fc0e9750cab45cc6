// The create sheet with 5,000 friends beside a bare list of the same names, in one run: the first frame with the
// letter sections, then the frame after one search keystroke. The bare list is a ListView over a plain array with
// the same sections, filtered by a plain loop.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/pages/chat/group_chat/bench/bare_friend_list.h"
#include "app/pages/chat/group_chat/src/group_create.h"
#include "business_layer/src/providers/contacts/friend_model.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/text_utils.h"
#include "provider/src/provider.h"

// Times two pages over the same 5,000 friends: the create sheet, fed through its picker, and a
// plain ListView, fed an array of rows. All four benchmarks go through run(), whose flags choose
// the page and whether a search is made before the measured frame. world() supplies the friends,
// the signed-in user and the root container; it is built once, and run() calls it before creating
// a page.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_Chat_GroupChatPlugin)

namespace {

constexpr int kFriends = 5000;

// Latin, Chinese and emoji names, in letter order as the friend model gives them.
std::vector<korvella::bl::FriendInfo> friends() {
  // Picked by i % 10, so each stem names 500 friends; the running number keeps the names distinct,
  // as in "Anna 0" and "Anna 10".
  static const char* const kStems[] = {"Anna", "Bram", "Chen", "Dara", "张伟", "Emil", "😀 Fox", "Gita", "Hugo", "1abc"};
  std::vector<korvella::bl::FriendInfo> out;
  for (int i = 0; i < kFriends; ++i) {
    korvella::models::UserStruct u;
    u.userId = std::to_string(20000 + i);
    u.nickname = std::string(kStems[i % 10]) + " " + std::to_string(i);
    u.username = "friend" + std::to_string(i);
    out.push_back({korvella::bl::contactAlphabetTag(QString::fromStdString(u.nickname)), u});
  }
  // A ListView starts a new section whenever the value changes between neighbours, so unsorted
  // tags would repeat the letter headers. Friends with the same tag stay in creation order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.tagIndex < b.tagIndex; });
  return out;
}

struct World {
  korvella::provider::Container container;
  std::vector<korvella::bl::FriendInfo> list = friends();
  World() {
    auto me = std::make_shared<korvella::api::LoggedInUser>();
    me->userId = "42";
    korvella::bl::loggedInUser().setValue({me});
    korvella::provider::Container::setRoot(&container);
    // Without this the search would wait for its delay, and the frame grabbed after the keystroke
    // could still show the full list.
    korvella::chat::GroupCreatePicker::debounceMs() = 0;
  }
};

World& world() {
  static World w;
  return w;
}

void render(QQuickWindow& window) {
  // Lets queued work such as posted updates run before the grab, which renders the window and so
  // makes the frame's cost part of the measurement.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  benchmark::DoNotOptimize(window.grabWindow());
}

void run(benchmark::State& state, bool sheet, bool keystroke) {
  World& w = world();
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt-project.org/imports"));
  QQmlComponent component(&engine);
  if (sheet)
    component.loadUrl(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/GroupChat/CreateGroupChatPage.qml")));
  else
    component.setData(korvella::bench::kBareFriendList, QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  // Converted ahead of the loop, so building the array is not charged to the bare list.
  const QVariantList rows = sheet ? QVariantList() : korvella::bench::bareFriendRows(w.list);
  QQuickWindow window;
  window.resize(480, 680);
  window.show();
  for (auto _ : state) {
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
    if (!page) qFatal("%s", qPrintable(component.errorString()));
    page->setParentItem(window.contentItem());
    // The bare list's root sets no size and would have no area to fill with rows; the sheet is
    // left to size itself.
    if (!sheet) page->setSize(QSizeF(480, 680));
    auto* picker = sheet ? page->property("picker").value<korvella::chat::GroupCreatePicker*>() : nullptr;
    if (sheet)
      picker->setFriends(w.list);
    else
      page->setProperty("all", rows);
    if (keystroke) {
      // The unfiltered frame is drawn with the clock stopped, so the timed render below is the one
      // that shows the search result.
      state.PauseTiming();
      render(window);
      state.ResumeTiming();
      if (sheet)
        picker->onSearch(QStringLiteral("a"));
      else
        QMetaObject::invokeMethod(page.get(), "search", Q_ARG(QVariant, QStringLiteral("a")));
    }
    render(window);
    // Destroying the page and handling the events that follow stay off the clock, and the next
    // pass starts with an empty window.
    state.PauseTiming();
    page.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_FirstFrame_BareList(benchmark::State& s) { run(s, false, false); }
void BM_FirstFrame_CreateSheet(benchmark::State& s) { run(s, true, false); }
void BM_Keystroke_BareList(benchmark::State& s) { run(s, false, true); }
void BM_Keystroke_CreateSheet(benchmark::State& s) { run(s, true, true); }

BENCHMARK(BM_FirstFrame_BareList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame_CreateSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke_BareList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke_CreateSheet)->Unit(benchmark::kMillisecond);

}  // namespace

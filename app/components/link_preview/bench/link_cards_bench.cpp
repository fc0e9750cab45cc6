// 100 link previews arriving one by one into a shown list of cards, each drawn as it comes, beside 100 rows
// inserted one by one into a bare ListView model whose plain `Text` rows show the same two lines. And a list of 2,000
// messages, 500 of them with two links whose previews are there, scrolled with their cards and with the cards left
// out.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringListModel>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/link_preview/src/link_preview_list.h"
#include "app/components/link_preview/tests/sample_previews.h"
#include "bench/scrolled_view.h"
#include "business_layer/src/providers/link_preview/link_preview_notifier.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/env.h"
#include "provider/src/async.h"
#include "provider/src/persistence.h"
#include "provider/src/provider.h"

Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using korvella::components::link_preview::LinkPreviewList;
constexpr int kArrivals = 100;

const char* kCards = R"(
import QtQuick
import Korvella.Components
ListView {
  width: 400; height: 800
  model: cardsModel
  delegate: WebLinkCard {}
}
)";

// Plain rectangles, no text: the floor of a ListView insert.
const char* kBare = R"(
import QtQuick
ListView {
  width: 400; height: 800
  model: cardsModel
  delegate: Rectangle { required property string display; width: 354; height: 80; color: "#eeeeee" }
}
)";

// The baseline of the arrivals: the rows a bare ListView shows for the same data, the card's two lines in plain
// `Text` items. Rows drawing no text (`kBare`, kept as a second baseline) leave out the text a card must show, which
// by itself costs more than twice such rows.
const char* kBareText = R"(
import QtQuick
ListView {
  width: 400; height: 800
  model: cardsModel
  delegate: Rectangle {
    required property string display
    width: 354; height: 62; color: "#eeeeee"
    Column {
      x: 12; y: 12; width: 330
      Text { width: parent.width; text: display; elide: Text.ElideRight; font.pixelSize: 14 }
      Text { width: parent.width; text: "What the page says about itself, in a line or two of text under its title."; elide: Text.ElideRight; font.pixelSize: 12 }
    }
  }
}
)";

korvella::bl::LinkPreviewData web(int i) {
  korvella::bl::GenericWebPreviewData p;
  p.url = "https://pages.example/" + std::to_string(i);
  p.title = "Page " + std::to_string(i);
  p.description = "What the page says about itself, in a line or two of text under its title.";
  return p;
}

enum class Rows { bare, bareText, cards };

void run(benchmark::State& state, Rows rows) {
  const bool cards = rows == Rows::cards;
  QQmlEngine engine;
  QQuickWindow window;
  window.resize(400, 800);
  window.show();
  QStringList links;
  for (int i = 0; i < kArrivals; ++i) links << QStringLiteral("https://pages.example/%1").arg(i);
  for (auto _ : state) {
    state.PauseTiming();
    LinkPreviewList list;
    list.setLinks(links);
    QStringListModel bare;
    engine.rootContext()->setContextProperty(QStringLiteral("cardsModel"),
                                             cards ? static_cast<QObject*>(&list) : &bare);
    QQmlComponent component(&engine);
    component.setData(cards ? kCards : rows == Rows::bareText ? kBareText : kBare, QUrl());
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    if (!view) qFatal("%s", qPrintable(component.errorString()));
    view->setParentItem(window.contentItem());
    benchmark::DoNotOptimize(window.grabWindow());
    std::vector<bool> arrived(kArrivals, false);
    state.ResumeTiming();
    // Arrivals out of link order, as fetches finish: each takes its place, then the frame is drawn. The bare rows
    // are inserted where the cards are (after the links before it that have arrived), so both lists move the same
    // rows and make the same ones.
    for (int n = 0; n < kArrivals; ++n) {
      const int i = (n * 37) % kArrivals;
      if (cards) {
        list.place(i, web(i));
      } else {
        const int row = int(std::count(arrived.begin(), arrived.begin() + i, true));
        arrived[size_t(i)] = true;
        bare.insertRows(row, 1);
        bare.setData(bare.index(row), QStringLiteral("Page %1").arg(i));
      }
      benchmark::DoNotOptimize(window.grabWindow());
    }
    state.PauseTiming();
    view.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// Message rows as the chat draws them: a picture, the sender's name and the text, then the cards of its links, kept
// once made as the chat's text cell keeps them. Every fourth message holds a web page and an invitation. `%1` is
// whether the cards are made.
const char* kMessages = R"(
import QtQuick
import Korvella.Components
ListView {
  width: 480; height: 800
  model: 2000
  reuseItems: true
  delegate: Row {
    id: row
    required property int index
    readonly property var links: index %% 4 === 0 ? ["https://pages.example/" + index, "https://invite.example/c" + index] : []
    width: 460
    padding: 8
    spacing: 8
    Rectangle { width: 40; height: 40; radius: 20; color: "#c9d3e0" }
    Column {
      width: 396
      spacing: 4
      Text { text: "Mira"; font.pixelSize: 14; font.bold: true }
      Text { width: parent.width; wrapMode: Text.Wrap; text: "Message " + row.index + ": the harbour walk starts at nine, bring water."; font.pixelSize: 14 }
      Loader {
        active: %1 && (row.links.length > 0 || item !== null)
        visible: row.links.length > 0
        width: parent.width
        sourceComponent: LinkPreview { width: 354; links: row.links; ownUserId: "me" }
      }
    }
  }
}
)";

korvella::bl::LinkPreviewData invite(int i) {
  return korvella::components::link_preview::testing::invitePreview("https://invite.example/c" + std::to_string(i),
                                                                     "c" + std::to_string(i), "Korvella Demo");
}

// The previews as a running client has them once fetched: stored, so each link's watch restores its preview at
// once, and kept alive as the chat keeps the watches of the messages it has shown.
struct HeldPreviews {
  QTemporaryDir folder;
  std::shared_ptr<korvella::db::AppDatabase> database;
  korvella::provider::Container root;
  std::vector<korvella::provider::Subscription> held;
  explicit HeldPreviews(const std::vector<std::pair<QString, korvella::bl::LinkPreviewData>>& previews) {
    korvella::dal::setEnv(korvella::dal::Env::test);
    korvella::db::databaseSettings().folder = folder.path();
    database = korvella::db::AppDatabase::defaults("42");
    korvella::provider::Container::setRoot(&root);
    const korvella::bl::StoragePtr storage = QCoro::waitFor(korvella::provider::futureOf(root, korvella::bl::storageProvider));
    if (!storage) qFatal("no storage for the previews");
    const korvella::provider::PersistOptions kept{korvella::bl::LinkPreviewNotifier::kDestroyKey,
                                                  korvella::bl::LinkPreviewNotifier::kKeptFor};
    for (const auto& [url, preview] : previews) {
      const auto key = korvella::bl::LinkIdentity::fromUri(QUrl(url))->canonicalStorageKey().toStdString();
      QCoro::waitFor(korvella::provider::detail::persistWrite(
          storage, key, preview.updateCachedAt(QDateTime::currentDateTime()).toJson().dump(), kept));
    }
    for (const auto& [url, preview] : previews)
      held.push_back(root.listen(korvella::bl::linkPreviewProvider(QUrl(url)), [](const auto*, const auto&) {}, true));
    (void)QTest::qWaitFor([&] {
      for (const auto& [url, preview] : previews)
        if (!root.read(korvella::bl::linkPreviewProvider(QUrl(url))).hasValue()) return false;
      return true;
    }, 30000);
  }
  ~HeldPreviews() {
    held.clear();
    korvella::provider::Container::setRoot(nullptr);
    QCoro::waitFor(database->close());
  }
};

void scroll(benchmark::State& state, bool withCards) {
  std::vector<std::pair<QString, korvella::bl::LinkPreviewData>> previews;
  for (int i = 0; i < 2000; i += 4) {
    previews.emplace_back(QStringLiteral("https://pages.example/%1").arg(i), web(i));
    previews.emplace_back(QStringLiteral("https://invite.example/c%1").arg(i), invite(i));
  }
  HeldPreviews held(previews);
  const QByteArray source = QString::fromLatin1(kMessages).arg(withCards ? "true" : "false").replace("%%", "%").toUtf8();
  QObject unused;
  korvella::bench::ScrolledView view(source.constData(), QStringLiteral("unused"), &unused, 480, 800, 37);
  korvella::bench::stepAndCountP95(state, view);
}

void BM_Scroll2000Messages_CardsLeftOut(benchmark::State& s) { scroll(s, false); }
void BM_Scroll2000Messages_WithCards(benchmark::State& s) { scroll(s, true); }

void BM_Arrivals_BareRectangles(benchmark::State& s) { run(s, Rows::bare); }
void BM_Arrivals_BareListView(benchmark::State& s) { run(s, Rows::bareText); }
void BM_Arrivals_LinkCards(benchmark::State& s) { run(s, Rows::cards); }

BENCHMARK(BM_Arrivals_BareListView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arrivals_BareRectangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Arrivals_LinkCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll2000Messages_CardsLeftOut)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_Scroll2000Messages_WithCards)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

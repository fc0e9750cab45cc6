// A question list of 500 loaded questions with covers scrolled a step per frame, against a bare ListView of
// plain rows of the same heights and count, in the same run; and a question's detail page with 500 loaded
// answers scrolled the same way, against a bare ListView of 500 text rows of the same texts. The p95 frame
// times of each pair are what counts (aim: within 1.5x).
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <memory>

#include "business_layer/src/providers/question_answer/question_detail.h"
#include "business_layer/src/providers/question_answer/question_list.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/provider.h"
#include "tools/fake_service/routes_content.h"

Q_IMPORT_QML_PLUGIN(Korvella_QuestionAnswerPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_CirclePlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

using korvella::fake::Json;
constexpr int kQuestions = 500;
constexpr int kWidth = 640, kHeight = 800;
// A desktop card: 70 of content, 24 of padding, 12 between cards.
constexpr int kRowHeight = 94, kSpacing = 12;

class PlainRows : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kQuestions; }
  QVariant data(const QModelIndex& index, int) const override { return QStringLiteral("Question %1").arg(index.row()); }
  // The name has to match the delegate's required property; data() itself ignores the role.
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, "title"}}; }
};

const char* kQuestionList = R"(
import QtQuick
import Korvella.QuestionAnswer
QuestionListPage { width: 640; height: 800; channelId: "q1"; communityId: "g1" }
)";

// The 12 and the 94 repeat kSpacing and kRowHeight as literals; if they drift apart, scroll()
// computes a wrong end for this list.
const char* kBareList = R"(
import QtQuick
ListView {
    width: 640; height: 800
    spacing: 12
    model: rows
    delegate: Rectangle {
        required property string title
        width: ListView.view.width; height: 94
        Text { text: title }
    }
}
)";

// Everything the question page reads: a fake service seeded with the questions, and a root
// container in which the list is already loaded to the last page, so that no fetching of the list
// falls into the measured frames.
struct Service {
  QTemporaryDir folder;
  korvella::api::testing::ApiFixture fx;
  korvella::provider::Container container;
  // Declared after the container, so the subscription ends before the container does.
  korvella::provider::Subscription keep;
  const korvella::bl::QuestionListKey key{"q1", korvella::models::QuestionListType::all};
  Service() {
    korvella::fake::installContentState(fx.opsOf(korvella::fake::Host::main), fx.state);
    // A picture on disk, as a fetched cover is once cached.
    QImage picture(160, 160, QImage::Format_RGB32);
    picture.fill(QColor(0x2E86DE));
    const QString file = folder.filePath(QStringLiteral("cover.png"));
    picture.save(file);
    const Json cover{{"filename", "c.png"}, {"url", QUrl::fromLocalFile(file).toString().toStdString()}, {"size", 1}, {"width", 64},
                     {"height", 64},        {"content_type", "image/png"}};
    for (int i = 0; i < kQuestions; ++i) {
      const std::string id = std::to_string(100000 + i);
      // All questions share one cover file. The field holds the cover as serialized JSON text, not
      // as a nested object.
      fx.state.tables["questions"][id] = Json{{"thread_id", id},
                                              {"channel_id", "q1"},
                                              {"author", {{"user_id", "8"}}},
                                              {"title", "Question " + std::to_string(i)},
                                              {"view_number", i * 3},
                                              {"comment_number", i},
                                              {"cover", cover.dump()}};
    }
    korvella::provider::Container::setRoot(&container);
    // The callback is empty: the subscription is there to keep the list listened to while it loads
    // and while it is scrolled.
    keep = container.listen(korvella::bl::questionListProvider(key), [](const auto*, const auto&) {});
    if (!QTest::qWaitFor([&] { return container.read(korvella::bl::questionListProvider(key)).hasValue(); }, 30000))
      qFatal("the list did not load");
    // Loads go on one after another until all 500 are in, so the service has to have that many.
    while (container.read(korvella::bl::questionListProvider(key)).value()->list.size() < size_t(kQuestions))
      korvella::testing::await(container.notifier(korvella::bl::questionListProvider(key)).loadData(false));
  }
};

constexpr int kAnswers = 500;
const char* const kQuestionId = "700000";
// Feeds both the seeded answers and the bare rows, so that both lists wrap the same text: index 0
// gives "Answer 1: ...".
std::string answerText(int i) { return "Answer " + std::to_string(i + 1) + ": take the early boat from the north pier."; }

// One question of a public community with 500 answers, all loaded. The signed-in user's database is open, as
// in the client: the rows read their writers' community names from it.
struct AnsweredQuestion {
  // Declared first and so removed last, after the database in it has been let go.
  QTemporaryDir folder;
  std::shared_ptr<korvella::db::AppDatabase> database;
  korvella::api::testing::ApiFixture fx;
  korvella::provider::Container container;
  korvella::provider::Subscription keep;
  const korvella::bl::question_answer::QuestionDetailKey key{"q1", kQuestionId};
  AnsweredQuestion() {
    korvella::db::databaseSettings().folder = folder.path();
    database = korvella::db::AppDatabase::defaults("42");
    korvella::fake::installContentState(fx.opsOf(korvella::fake::Host::main), fx.state);
    fx.state.tables["questions"][kQuestionId] = Json{{"thread_id", kQuestionId},
                                                     {"channel_id", "q1"},
                                                     {"community_id", "g1"},
                                                     {"community_flags", 16},
                                                     {"author", {{"user_id", "7"}}},
                                                     {"title", "Which ferry is the quickest?"},
                                                     {"content", "From the old town to the islands."},
                                                     {"comment_number", kAnswers}};
    for (int i = 0; i < kAnswers; ++i) {
      const std::string id = std::to_string(800000 + i);
      fx.state.tables["answers"][id] = Json{{"answer_id", id},
                                            {"thread_id", kQuestionId},
                                            {"channel_id", "q1"},
                                            {"author", {{"user_id", i % 2 ? "8" : "7"}}},
                                            {"content", answerText(i)},
                                            {"created_at", 1700000000 + i * 60}};
    }
    korvella::provider::Container::setRoot(&container);
    const auto& provider = korvella::bl::question_answer::questionDetailProvider(key);
    keep = container.listen(provider, [](const auto*, const auto&) {});
    if (!QTest::qWaitFor([&] { return container.read(provider).hasValue(); }, 30000)) qFatal("the question did not load");
    while (container.read(provider).value()->comments.size() < size_t(kAnswers))
      korvella::testing::await(container.notifier(provider).loadCommentList());
  }
};

class AnswerTexts : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kAnswers; }
  QVariant data(const QModelIndex& index, int) const override {
    return QString::fromStdString(answerText(index.row()));
  }
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, "content"}}; }
};

// The two ids repeat the fixture's key as literals; they have to change together, or the page asks
// for a question that was not seeded.
const char* kQuestionDetail = R"(
import QtQuick
import Korvella.QuestionAnswer
QuestionDetailPage { width: 640; height: 800; embedded: true; Component.onCompleted: detail.openIds("q1", "700000") }
)";

const char* kBareAnswers = R"(
import QtQuick
ListView {
    width: 640; height: 800
    model: rows
    delegate: Text {
        required property string content
        width: ListView.view.width
        padding: 16
        wrapMode: Text.Wrap
        text: content
    }
}
)";

// A window showing one QML source, with its list found and a first frame drawn. The root item is
// declared last of the owners, so it goes before the window and the engine it depends on.
struct Scene {
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> root;
  QQuickItem* list = nullptr;
  Scene(const char* source, QObject* rows) {
    // Set before the component is created, because the source's `model: rows` is evaluated during
    // creation.
    if (rows) engine.rootContext()->setContextProperty(QStringLiteral("rows"), rows);
    window.resize(kWidth, kHeight);
    window.show();
    QQmlComponent component(&engine);
    component.setData(source, QUrl());
    root.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    root->setParentItem(window.contentItem());
    // A bare source is itself the list; a page has it somewhere inside, under one of two object
    // names.
    list = root->inherits("QQuickListView") ? root.get() : root->findChild<QQuickItem*>(QStringLiteral("questionList"));
    if (!list) list = root->findChild<QQuickItem*>(QStringLiteral("questionDetailList"));
    if (!list) qFatal("no list");
    QCoreApplication::processEvents();
    // The first frame is drawn here, so the cost of building the scene stays out of the measured
    // loop.
    window.grabWindow();
  }
};

// Steps of 37 px from the top to `end`, then from the top again.
void scroll(benchmark::State& state, Scene& scene, double end = double(kQuestions * (kRowHeight + kSpacing) - kHeight)) {
  std::vector<double> ms;
  QElapsedTimer clock;
  double y = 0;
  for (auto _ : state) {
    clock.start();
    // With the default end, 500 x (94 + 12) - 800 = 52200, the 1000 steps reach 37000 and do not
    // wrap; a shorter list starts again at 0.
    y = y + 37 > end ? 0 : y + 37;
    scene.list->setProperty("contentY", y);
    QCoreApplication::processEvents();
    // grabWindow() renders and reads back the frame before it returns, so the time covers the
    // drawing and not just the move.
    scene.window.grabWindow();
    ms.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  // The samples are sorted, so with 1000 of them this is the one at index 950.
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.95))];
}

void BM_QuestionListScroll(benchmark::State& state) {
  // The page reads the root container, so the service has to exist before the scene. Being static,
  // both are built once, before the timed loop.
  static auto service = std::make_unique<Service>();
  static auto scene = std::make_unique<Scene>(kQuestionList, nullptr);
  scroll(state, *scene);
}

void BM_BareListScroll(benchmark::State& state) {
  static PlainRows rows;
  static auto scene = std::make_unique<Scene>(kBareList, &rows);
  scroll(state, *scene);
}

// The answers' own length, once laid out: both lists are scrolled over their whole content.
double contentEnd(Scene& scene) {
  // Far beyond the content, so that the list lays out its last rows: with rows of differing height
  // a ListView only estimates contentHeight from those it has created.
  scene.list->setProperty("contentY", 1e9);
  QCoreApplication::processEvents();
  scene.window.grabWindow();
  // originY is added because a ListView may move its start away from 0 when it corrects that
  // estimate. The highest contentY is one window height short of the end.
  const double end = scene.list->property("contentHeight").toDouble() + scene.list->property("originY").toDouble() - kHeight;
  scene.list->setProperty("contentY", 0);
  return end;
}

void BM_QuestionDetailScroll(benchmark::State& state) {
  static auto question = std::make_unique<AnsweredQuestion>();
  static auto scene = std::make_unique<Scene>(kQuestionDetail, nullptr);
  // The fixture has loaded the answers, but the page shows them through its own object; measured
  // too early, the content would be too short.
  if (!QTest::qWaitFor([&] { return scene->root->property("detail").value<QObject*>()->property("count").toInt() >= kAnswers; },
                       30000))
    qFatal("the answers did not show");
  static const double end = contentEnd(*scene);
  scroll(state, *scene, end);
}

void BM_BareAnswerRowsScroll(benchmark::State& state) {
  static AnswerTexts rows;
  static auto scene = std::make_unique<Scene>(kBareAnswers, &rows);
  static const double end = contentEnd(*scene);
  scroll(state, *scene, end);
}

// The fixed count gives each of a pair the same number of frames, so their p95 values rest on
// equal samples. The runs follow this order, and the detail page's fixture replaces the root
// container only after the question list has been scrolled.
BENCHMARK(BM_QuestionListScroll)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_BareListScroll)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_QuestionDetailScroll)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_BareAnswerRowsScroll)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace

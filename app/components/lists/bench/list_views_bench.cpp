// Each beside its bare baseline: scrolling a 100,000-row member list with two pages loaded against a ListView
// over a plain vector model of that length; laying out 500 tag wraps against Qt Quick's Flow with the same tags.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

#include "app/mixins/new_pagination_mixin.h"
#include "app/mixins/virtual_chunked_list.h"

// The scenes below are compiled from text at run time, so no C++ here refers to these modules.
// Static plugins must be imported by name, or "import Korvella.Components" would not resolve.
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

// Shared by the plain model's length, the paged list's total and the wrap point in scroll, so both
// lists cover the same distance.
constexpr int kRows = 100000;

// The baseline: names are built up front, so data() costs little more than an index. Its role must
// be called "name", because the delegate requires a property of that name.
class PlainRows : public QAbstractListModel {
 public:
  PlainRows() {
    names_.reserve(kRows);
    for (int i = 0; i < kRows; ++i) names_.append(QStringLiteral("Member %1").arg(i));
  }
  int rowCount(const QModelIndex& = {}) const override { return int(names_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::UserRole + 1 ? QVariant(names_[index.row()]) : QVariant();
  }
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, "name"}}; }

 private:
  QVector<QString> names_;
};

// The 48 and 720 here are repeated in scroll's arithmetic and must change together. They put 15
// rows in view.
const char* kList = R"(
import QtQuick
ListView {
  width: 360; height: 720
  model: rows
  delegate: Text { required property string name; width: 360; height: 48; text: name }
}
)";

// Setup stays outside the timed loop. The context property does not own rows, so the caller keeps
// the model alive; root is declared last and so is destroyed before the window and engine it uses.
void scroll(benchmark::State& state, QAbstractItemModel* rows) {
  QQmlEngine engine;
  engine.rootContext()->setContextProperty("rows", rows);
  QQuickWindow window;
  window.resize(360, 720);
  window.show();
  QQmlComponent component(&engine);
  component.setData(QByteArray(kList), QUrl());
  std::unique_ptr<QObject> root(component.create());
  if (!root) qFatal("%s", qPrintable(component.errorString()));
  auto* list = qobject_cast<QQuickItem*>(root.get());
  // Gives the list a visual parent, without which it would not be drawn; root still owns it.
  list->setParentItem(window.contentItem());
  double y = 0;
  for (auto _ : state) {
    y += 3000;  // a long jump each frame: new rows are built every time
    // The furthest valid offset is 48 * 100000 - 720 = 4799280. Step 1599 reaches 4797000, and
    // step 1600 would reach 4800000, so it starts again at 0.
    if (y > 48.0 * kRows - 720) y = 0;
    list->setProperty("contentY", y);
    // Renders the frame before returning, so the time covers building rows, drawing and reading
    // back the image.
    const QImage frame = window.grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
  }
}

void BM_Scroll100kRows_PlainVectorModel(benchmark::State& state) {
  PlainRows rows;
  scroll(state, &rows);
}

void BM_Scroll100kRows_MemberListTwoPagesLoaded(benchmark::State& state) {
  using korvella::mixins::NewPaginationMixin;
  // Pages 0 and 1 answer; any other page stays loading, so its rows read as placeholders.
  korvella::mixins::SharedResult<bool> never;
  NewPaginationMixin mixin(
      [&never](int64_t start, int64_t end) -> QCoro::Task<NewPaginationMixin::Page> {
        // The inner lambda captures nothing and takes the gate as a parameter, which lives in the
        // coroutine's frame. A capture would die with the temporary lambda while the coroutine
        // still waits.
        return [](int64_t start, int64_t end,
                  korvella::mixins::SharedResult<bool> gate) -> QCoro::Task<NewPaginationMixin::Page> {
          if (start >= 100) co_await gate;
          NewPaginationMixin::Page page;
          // Reports the full length from the first answer, so the list spans every row with few
          // loaded.
          page.total = kRows;
          for (int64_t i = start; i < end; ++i) {
            korvella::api::MemberListItemStruct item;
            item.userId = std::to_string(i);
            item.nickname = "Member " + std::to_string(i);
            page.items.push_back(item);
          }
          co_return page;
        }(start, end, never);
      },
      {});
  auto* rows = mixin.list();
  mixin.loadPage(0);
  mixin.loadPage(1);
  scroll(state, rows);
}

// Both layouts get identical tags, 40 to 89 wide. In the Flow, the first four take 40 + 47 + 54 +
// 61 plus three gaps of 8, or 226; the fifth, 68 wide, would reach 302 and wraps.
QByteArray wraps(bool limited) {
  QByteArray tags = R"(
      Repeater {
        model: 20
        Rectangle { required property int index; implicitWidth: 40 + (index * 7) % 50; implicitHeight: 20;
                    width: implicitWidth; height: implicitHeight; color: "#dde" }
      })";
  QByteArray scene = "import QtQuick\nimport Korvella.Components\nColumn { width: 300\n Repeater { model: 500\n";
  scene += limited ? "ExtendedWrap { width: 300\n" : "Flow { width: 300; spacing: 8\n";
  scene += tags + "\n}\n}\n}\n";
  return scene;
}

void layoutWraps(benchmark::State& state, bool limited) {
  QQmlEngine engine;
  QQuickWindow window;
  window.resize(300, 720);
  window.show();
  QQmlComponent component(&engine);
  component.setData(wraps(limited), QUrl());
  if (component.isError()) qFatal("%s", qPrintable(component.errorString()));
  // The text is compiled once, but each pass creates, draws and destroys all 500 wraps with their
  // 10,000 tags.
  for (auto _ : state) {
    std::unique_ptr<QObject> root(component.create());
    if (!root) qFatal("%s", qPrintable(component.errorString()));
    qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
    const QImage frame = window.grabWindow();
    benchmark::DoNotOptimize(frame.constBits());
  }
}

void BM_Layout500Wraps_QtQuickFlow(benchmark::State& state) { layoutWraps(state, false); }
void BM_Layout500Wraps_ExtendedWrap(benchmark::State& state) { layoutWraps(state, true); }

BENCHMARK(BM_Scroll100kRows_PlainVectorModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll100kRows_MemberListTwoPagesLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout500Wraps_QtQuickFlow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout500Wraps_ExtendedWrap)->Unit(benchmark::kMillisecond);

}  // namespace

// Scrolling the notification centre's list: 1,000 notices with markdown bodies drawn by `NoticeItem` (as styled
// text, converted once per body), against a bare ListView of the same texts as plain rows, in the same run. Each
// iteration moves the list by one step and renders the window; the ratio of the two frame times is what counts. A
// second bare list draws the same texts as markdown rows: what laying markdown out on every scroll would cost.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>
#include <vector>

#include "app/pages/notification/src/notice_decisions.h"
#include "bench/scrolled_view.h"

Q_IMPORT_QML_PLUGIN(Korvella_NotificationPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Korvella_L10nPlugin)

namespace {

constexpr int kNotices = 1000;
constexpr int kWidth = 900, kHeight = 640;
constexpr double kStep = 97;

QString bodyOf(int i) {
  return QStringLiteral(
             "The service restarts on **Sunday** at 03:00, notice %1.\n"
             "Read the [notes](https://example.org) or the *changes* list before then.")
      .arg(i);
}

// The roles the notice delegate asks for, the same texts for both lists.
class Notices : public QAbstractListModel {
 public:
  // As the centre does: each body converted once, before it is drawn.
  Notices() {
    for (int i = 0; i < kNotices; ++i) styled_.push_back(korvella::notification::noticeStyledBody(bodyOf(i)));
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kNotices; }
  QVariant data(const QModelIndex& index, int role) const override {
    const int i = index.row();
    switch (role) {
      case Qt::UserRole + 1:
        return QString::number(i + 1);
      case Qt::UserRole + 2:
        return QStringLiteral("Maintenance %1").arg(i);
      case Qt::UserRole + 3:
        return bodyOf(i);
      case Qt::UserRole + 4:
        return QStringLiteral("12/13 3:00");
      case Qt::UserRole + 5:
        return i % 3 == 0;
      case Qt::UserRole + 6:
        return QString();
      case Qt::UserRole + 7:
        return QVariantList{};
      case Qt::UserRole + 8:
        return styled_[size_t(i)];
      default:
        return {};
    }
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 1, "messageId"}, {Qt::UserRole + 2, "noticeTitle"}, {Qt::UserRole + 3, "body"},
            {Qt::UserRole + 4, "timeText"},  {Qt::UserRole + 5, "isNew"},       {Qt::UserRole + 6, "community"},
            {Qt::UserRole + 7, "buttons"},   {Qt::UserRole + 8, "styledBody"}};
  }

 private:
  std::vector<QString> styled_;
};

const char* kNoticeList = R"(
import QtQuick
import Korvella.Notification
ListView {
    objectName: "list"
    width: 900; height: 640
    spacing: 12
    model: notices
    // As the centre's own list: rows scrolled out are reused for the rows scrolling in.
    reuseItems: true
    NoticeCentre { id: noticeCentre; channelType: "systemMessage" }
    delegate: NoticeItem { width: ListView.view.width; centre: noticeCentre }
}
)";

const char* kBareList = R"(
import QtQuick
ListView {
    objectName: "list"
    width: 900; height: 640
    spacing: 12
    model: notices
    delegate: Text { required property string body; width: ListView.view.width; text: body; wrapMode: Text.Wrap }
}
)";

const char* kBareMarkdownList = R"(
import QtQuick
ListView {
    objectName: "list"
    width: 900; height: 640
    spacing: 12
    model: notices
    delegate: Text {
        required property string body
        width: ListView.view.width; text: body; wrapMode: Text.Wrap; textFormat: Text.MarkdownText
    }
}
)";

struct Scene {
  Notices notices;
  korvella::bench::ScrolledView view;
  explicit Scene(const char* source) : view(source, QStringLiteral("notices"), &notices, kWidth, kHeight, kStep) {}
};

void scroll(benchmark::State& state, const char* source) {
  static std::unique_ptr<Scene> notices, bare, bareMarkdown;
  auto& scene = source == kNoticeList ? notices : source == kBareList ? bare : bareMarkdown;
  if (!scene) scene = std::make_unique<Scene>(source);
  for (auto _ : state) scene->view.step();
}

void BM_ScrollNotices(benchmark::State& state) { scroll(state, kNoticeList); }
void BM_ScrollBareTexts(benchmark::State& state) { scroll(state, kBareList); }
void BM_ScrollBareMarkdown(benchmark::State& state) { scroll(state, kBareMarkdownList); }

BENCHMARK(BM_ScrollNotices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBareMarkdown)->Unit(benchmark::kMillisecond);

}  // namespace

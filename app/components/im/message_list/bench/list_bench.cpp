// A new message into a 10,000-message window: the list model's ordered merge with the rows' neighbour
// refreshes (blocked authors folding), beside the bare baseline of a QVector append; each adds the row and takes
// it away again so every iteration starts from the same window.
#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/components/im/message_list/message_list.h"

namespace {

using korvella::models::MessagePtr;
using korvella::models::MessageStruct;

constexpr int kMessages = 10000;

std::vector<MessagePtr> window(int n) {
  std::vector<MessagePtr> out;
  const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
  for (int i = 0; i < n; ++i) {
    auto m = std::make_shared<MessageStruct>(1000 + i, "c1", "line " + std::to_string(i), start.addSecs(i * 20));
    m->author = i % 7 == 3 ? "9" : (i % 2 ? "7" : "8");
    out.push_back(m);
  }
  return out;
}

// The store's window as the list reads it: a map by id, changed in place.
std::map<int64_t, MessagePtr> storeWindow(int n) {
  std::map<int64_t, MessagePtr> out;
  for (const auto& m : window(n)) out.emplace(m->messageId, m);
  return out;
}

void BM_ModelNewMessage(benchmark::State& state) {
  const bool blockedAuthors = state.range(0) != 0;
  const bool byId = state.range(1) != 0;
  auto list = storeWindow(kMessages);
  const auto m = std::make_shared<MessageStruct>(1000 + kMessages, "c1", "new", QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
  m->author = "7";
  const std::vector<int64_t> changed{m->messageId};
  korvella::im::MessageListModel model;
  if (blockedAuthors) model.setBlocked([](const std::string& id) { return id == "9"; }, "42");
  model.setStoreWindow(list);
  auto apply = [&] { byId ? model.setStoreWindow(list, changed) : model.setStoreWindow(list); };
  for (auto _ : state) {
    list.emplace_hint(list.end(), m->messageId, m);
    apply();
    list.erase(std::prev(list.end()));
    apply();
    benchmark::DoNotOptimize(model.rowCount());
  }
}
// First: 1, every seventh message by a blocked author; 0, nobody blocked. Second: 1, the arrival as the list's
// controller passes it on (the store says which message changed since the list last read it, so only that row is
// compared); 0, the whole comparison the list falls back to when the store cannot say (a jump, a large change).
BENCHMARK(BM_ModelNewMessage)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMicrosecond);

// The least a list model does for the same: a row appended to a QVector between the insert signals, and taken
// away again.
class BareModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& = {}) const override { return int(rows.size()); }
  QVariant data(const QModelIndex& index, int) const override {
    return QString::fromStdString(rows[index.row()]->content);
  }
  void append(const MessagePtr& m) {
    beginInsertRows({}, 0, 0);
    rows.append(m);
    endInsertRows();
  }
  void takeLast() {
    beginRemoveRows({}, 0, 0);
    rows.removeLast();
    endRemoveRows();
  }
  QVector<MessagePtr> rows;
};

void BM_BareModelAppend(benchmark::State& state) {
  const auto base = window(kMessages);
  BareModel model;
  model.rows = QVector<MessagePtr>(base.begin(), base.end());
  const auto m = std::make_shared<MessageStruct>(1000 + kMessages, "c1", "new", QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
  for (auto _ : state) {
    model.append(m);
    model.takeLast();
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_BareModelAppend)->Unit(benchmark::kMicrosecond);

void BM_BareQVectorAppend(benchmark::State& state) {
  const auto base = window(kMessages);
  QVector<MessagePtr> rows(base.begin(), base.end());
  const auto m = std::make_shared<MessageStruct>(1000 + kMessages, "c1", "new", QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
  for (auto _ : state) {
    rows.append(m);
    rows.removeLast();
    benchmark::DoNotOptimize(rows.size());
  }
}
BENCHMARK(BM_BareQVectorAppend)->Unit(benchmark::kMicrosecond);

// The fair floor of the model's case: the store hands over its whole window, changed in place and without a
// record of what changed, so a change anywhere is found only by reading every entry beside the row shown for it
// (its record and its send status), as here; then the row goes in between the insert signals.
struct BareRow {
  const MessageStruct* message;
  korvella::models::SendStatus shown;
};

void BM_BareWindowCompareAndAppend(benchmark::State& state) {
  auto list = storeWindow(kMessages);
  std::vector<BareRow> shown;
  for (const auto& [id, m] : list) shown.push_back({m.get(), m->sendStatus});
  BareModel model;
  model.rows = QVector<MessagePtr>(kMessages);
  const auto m = std::make_shared<MessageStruct>(1000 + kMessages, "c1", "new", QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
  auto walk = [&] {
    size_t same = 0;
    for (auto it = list.begin(); it != list.end() && same < shown.size(); ++it, ++same)
      if (shown[same].message != it->second.get() || shown[same].shown != it->second->sendStatus) break;
    return same;
  };
  for (auto _ : state) {
    list.emplace_hint(list.end(), m->messageId, m);
    benchmark::DoNotOptimize(walk());
    model.append(m);
    list.erase(std::prev(list.end()));
    benchmark::DoNotOptimize(walk());
    model.takeLast();
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_BareWindowCompareAndAppend)->Unit(benchmark::kMicrosecond);

// The fair floor of the case told which message changed: that entry is looked for in the store's window and in
// the rows, the row goes in between the insert signals, the older neighbour (whose corners follow the new row) is
// refreshed and the count is announced; the same again when it goes. No folds.
class BareCountingModel : public BareModel {
  Q_OBJECT
 public:
  void append(const MessagePtr& m) {
    BareModel::append(m);
    emit dataChanged(index(1), index(1));
    emit countChanged();
  }
  void takeLast() {
    BareModel::takeLast();
    emit dataChanged(index(0), index(0));
    emit countChanged();
  }
 signals:
  void countChanged();
};

void BM_BareKnownChangeAndAppend(benchmark::State& state) {
  auto list = storeWindow(kMessages);
  BareCountingModel model;
  for (const auto& [id, m] : list) model.rows.append(m);
  const auto m = std::make_shared<MessageStruct>(1000 + kMessages, "c1", "new", QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
  // An arrival is at the newest end of both: each is looked for there.
  auto known = [&](int64_t id) {
    return !list.empty() && std::prev(list.end())->first == id && model.rows.last()->messageId < id;
  };
  for (auto _ : state) {
    list.emplace_hint(list.end(), m->messageId, m);
    if (known(m->messageId)) model.append(m);
    list.erase(std::prev(list.end()));
    if (!known(m->messageId)) model.takeLast();
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_BareKnownChangeAndAppend)->Unit(benchmark::kMicrosecond);

// The same with blocked authors, the floor of the fold pass: the new row's author is asked about (at the newest
// end it cannot part its older neighbour's run from anything, and a run it joins is its own), the row left newest
// by a removal likewise; a blocked one's run (its author's messages up to it) is gathered with its divider and day
// marks and compared with the box kept for it, and a gone row's box is dropped. The merge rule inside a run aside.
void BM_BareKnownChangeFoldAndAppend(benchmark::State& state) {
  auto list = storeWindow(kMessages);
  BareCountingModel model;
  for (const auto& [id, m] : list) model.rows.append(m);
  const auto m = std::make_shared<MessageStruct>(1000 + kMessages, "c1", "new", QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
  m->author = "7";
  const std::function<bool(const std::string&)> blocked = [](const std::string& id) { return id == "9"; };
  const std::string own = "42";
  struct Box {
    std::vector<MessagePtr> messages;
    bool divider = false, newDay = false;
    bool operator==(const Box&) const = default;
  };
  std::unordered_map<int64_t, Box> boxes;
  auto refoldAt = [&](qsizetype q) {
    if (q < 0) return;
    const MessagePtr& at = model.rows[q];
    if (at->author == own || !blocked(at->author)) return;
    Box box;
    qsizetype k = q;
    while (k > 0 && model.rows[k - 1]->author == at->author) --k;
    const MessageStruct* older = k > 0 ? model.rows[k - 1].get() : nullptr;
    box.newDay = korvella::im::showDateDivider(*model.rows[k], older);
    for (; k <= q; ++k) box.messages.push_back(model.rows[k]);
    box.divider = korvella::im::shouldShowNewMessageDivider(
        std::nullopt, *at, box.messages.size() > 1 ? box.messages[box.messages.size() - 2].get() : nullptr);
    const auto it = boxes.find(at->messageId);
    if (it != boxes.end() && it->second == box) return;
    boxes[at->messageId] = std::move(box);
    const int row = int(model.rows.size() - 1 - q);
    emit model.dataChanged(model.index(row), model.index(row));
  };
  for (qsizetype q = 0; q < model.rows.size(); ++q) refoldAt(q);
  auto known = [&](int64_t id) {
    return !list.empty() && std::prev(list.end())->first == id && model.rows.last()->messageId < id;
  };
  for (auto _ : state) {
    list.emplace_hint(list.end(), m->messageId, m);
    if (known(m->messageId)) {
      model.append(m);
      refoldAt(model.rows.size() - 1);
    }
    list.erase(std::prev(list.end()));
    if (!known(m->messageId)) {
      model.takeLast();
      boxes.erase(m->messageId);
      refoldAt(model.rows.size() - 1);
    }
    benchmark::DoNotOptimize(model.rowCount());
  }
}
BENCHMARK(BM_BareKnownChangeFoldAndAppend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

#include "list_bench.moc"

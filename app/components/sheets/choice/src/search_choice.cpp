/*
 * Runs the searchable picker from opening to result. showSearchChoice resets the process-wide
 * SearchChoiceSelection, builds a session that owns the list model, pushes a dialog or a sheet and
 * waits for the route's value. Ticks go through SearchChoiceModel::tap into the shared selection,
 * while typed text is debounced and changes only which rows are shown. confirm, cancel and
 * closeSearchChoice end in the session's close function, whose closeRequested signal lets the view
 * finish the route that the coroutine is waiting on.
 */
#include "search_choice.h"

#include <QtCore/QHash>
#include <QtQml/QQmlEngine>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "app/utils/src/keyed_debouncer.h"
#include "router/src/page_kind.h"

namespace korvella::components {

namespace {

bool containsIgnoringCase(const QString& text, const QString& search) {
  return text.contains(search, Qt::CaseInsensitive);
}

// The QPointer turns null once its session is deleted, so closeSearchChoice does nothing when no
// picker is left. A newly opened picker takes the slot over.
QPointer<SearchChoiceSession>& openSession() {
  static QPointer<SearchChoiceSession> session;
  return session;
}

// Made outside the coroutine that installs it: lambdas made inside coroutine frames are not safe here.
std::function<void(std::optional<QVariantList>)> closerOf(SearchChoiceSession* session) {
  QPointer<SearchChoiceSession> guard(session);
  // No list becomes an invalid QVariant, while an empty list stays a valid one; showSearchChoice
  // needs that difference to tell a cancel from an empty selection.
  return [guard](std::optional<QVariantList> values) {
    if (guard) emit guard->closeRequested(values ? QVariant(*values) : QVariant());
  };
}

}  // namespace

// Mixes the same two fields that operator== compares, so items differing only in subtitle or view
// hash alike.
size_t SearchChoiceSheetItem::hash() const {
  return size_t(qHash(label)) ^ size_t(qHash(value.toString()));
}

bool labelOrSubtitleMatches(const SearchChoiceSheetItem& item, const QString& search) {
  return containsIgnoringCase(item.label, search) ||
         (item.subtitle && !item.subtitle->isEmpty() && containsIgnoringCase(*item.subtitle, search));
}

bool labelMatches(const SearchChoiceSheetItem& item, const QString& search) {
  return containsIgnoringCase(item.label, search);
}

std::vector<int> filterSearchList(const std::vector<SearchChoiceSheetItem>& items, const QString& search,
                                  const SearchChoiceFilter& filter) {
  std::vector<int> out;
  out.reserve(items.size());
  // A missing filter keeps every item, just as an empty search does. The indices come out
  // ascending, which the row walk in setSearch depends on.
  for (int i = 0; i < int(items.size()); ++i)
    if (search.isEmpty() || !filter || filter(items[size_t(i)], search)) out.push_back(i);
  return out;
}

QVariantList toggledSelection(const QVariantList& selection, const QVariant& value, bool checked) {
  QVariantList next = selection;
  if (checked) {
    if (!next.contains(value)) next.append(value);
  } else {
    next.removeAll(value);
  }
  return next;
}

// Compares as sets: order and repeats don't matter, so [a, b] equals [b, a]. Both directions are
// needed, as [a] against [a, b] differs only in the second loop.
bool sameValues(const QVariantList& a, const QVariantList& b) {
  for (const auto& v : a)
    if (!b.contains(v)) return false;
  for (const auto& v : b)
    if (!a.contains(v)) return false;
  return true;
}

SearchChoiceSelection* SearchChoiceSelection::instance() {
  static auto* selection = [] {
    auto* s = new SearchChoiceSelection();
    // QML receives this object through create(); explicit C++ ownership keeps the engine from
    // deleting an instance that C++ code goes on using.
    QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
    return s;
  }();
  return selection;
}

// Keeps the first of any repeated value, so [a, b, a] starts as [a, b]. Both lists are set before
// the signal because `changed` is computed from the two together.
void SearchChoiceSelection::reset(const QVariantList& initial) {
  QVariantList unique;
  for (const auto& v : initial)
    if (!unique.contains(v)) unique.append(v);
  initial_ = unique;
  values_ = unique;
  emit selectValuesChanged();
}

void SearchChoiceSelection::toggle(const QVariant& value, bool checked) {
  values_ = toggledSelection(values_, value, checked);
  emit selectValuesChanged();
}

void SearchChoiceSelection::selectOnly(const QVariant& value) {
  values_ = QVariantList{value};
  emit selectValuesChanged();
}

SearchChoiceModel::SearchChoiceModel(std::vector<SearchChoiceSheetItem> items, SearchChoiceFilter filter,
                                     bool isSingle, QObject* parent)
    : QAbstractListModel(parent), items_(std::move(items)), filter_(std::move(filter)), single_(isSingle) {
  // Reads the members, since the parameters have already been moved from.
  shown_ = filterSearchList(items_, {}, filter_);
}

int SearchChoiceModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(shown_.size());
}

QVariant SearchChoiceModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(shown_.size())) return {};
  // A row indexes shown_, which in turn indexes items_: with shown_ = {2, 5}, row 1 is item 5.
  const auto& item = items_[size_t(shown_[size_t(index.row())])];
  switch (role) {
    case LabelRole: return item.label;
    case SubtitleRole: return item.subtitle.value_or(QString());
    case ValueRole: return item.value;
    case ViewRole: return item.view;
    default: return {};
  }
}

QHash<int, QByteArray> SearchChoiceModel::roleNames() const {
  return {{LabelRole, "label"}, {SubtitleRole, "subtitle"}, {ValueRole, "value"}, {ViewRole, "look"}};
}

QVariantList SearchChoiceModel::shownValues() const {
  QVariantList out;
  out.reserve(qsizetype(shown_.size()));
  for (int i : shown_) out.append(items_[size_t(i)].value);
  return out;
}

void SearchChoiceModel::input(const QString& text) {
  // The model may be destroyed before the delay runs out; the callback then finds a null pointer
  // and does nothing.
  QPointer<SearchChoiceModel> self(this);
  app::utils::KeyedDebouncer::debounce(QStringLiteral("searchUserKey"), std::chrono::milliseconds(searchDelay_),
                                       [self, text] {
                                         if (self) self->setSearch(text);
                                       });
}

void SearchChoiceModel::setSearch(const QString& text) {
  const QString search = text.trimmed();
  const QVariantList before = shownValues();
  const bool changedText = search != search_;
  search_ = search;
  const std::vector<int> next = filterSearchList(items_, search_, filter_);
  if (next != shown_) {
    // Both lists keep item order: walk them together, removing and inserting runs of rows.
    const std::vector<int> old = shown_;
    // i and j walk the old and new index lists, while row is the position in the live shown_. From
    // {0, 1, 2, 3} to {1, 3}: row 0 is removed, item 1 matches and moves row to 1, row 1 (item 2)
    // is removed, item 3 matches. Removals leave row where it is because later rows slide up;
    // insertions move it past the new run. shown_ must change between the begin and end calls, as
    // views require.
    size_t i = 0, j = 0;
    int row = 0;
    while (i < old.size() || j < next.size()) {
      if (i < old.size() && j < next.size() && old[i] == next[j]) {
        ++i, ++j, ++row;
      } else if (j >= next.size() || (i < old.size() && old[i] < next[j])) {
        size_t e = i;
        while (e < old.size() && (j >= next.size() || old[e] < next[j])) ++e;
        const int n = int(e - i);
        beginRemoveRows({}, row, row + n - 1);
        shown_.erase(shown_.begin() + row, shown_.begin() + row + n);
        endRemoveRows();
        i = e;
      } else {
        size_t e = j;
        while (e < next.size() && (i >= old.size() || next[e] < old[i])) ++e;
        const int n = int(e - j);
        beginInsertRows({}, row, row + n - 1);
        shown_.insert(shown_.begin() + row, next.begin() + std::ptrdiff_t(j), next.begin() + std::ptrdiff_t(e));
        endInsertRows();
        row += n;
        j = e;
      }
    }
    emit countChanged();
  }
  if (changedText) emit searchTextChanged();
  // The typed search reports the list shown before it; a non-empty recomputed list reports itself too.
  if (onChange) {
    // One snapshot serves both calls, so a listener that alters the selection in the first doesn't
    // change what the second reports.
    const QVariantList& selection = SearchChoiceSelection::instance()->selectValues();
    onChange(selection, before, search_);
    if (!search_.isEmpty()) onChange(selection, shownValues(), search_);
  }
}

void SearchChoiceModel::tap(int row, bool checked) {
  if (row < 0 || row >= int(shown_.size())) return;
  const QVariant value = items_[size_t(shown_[size_t(row)])].value;
  auto* selection = SearchChoiceSelection::instance();
  // A single choice ignores `checked`, so tapping the chosen row again keeps it chosen.
  if (single_)
    selection->selectOnly(value);
  else
    selection->toggle(value, checked);
  if (onChange) onChange(selection->selectValues(), shownValues(), search_);
}

void SearchChoiceSession::confirm() {
  // Nothing happens while the selection matches the initial one. Unticking and reticking a turns
  // [a, b] into [b, a], which still counts as unchanged.
  if (!SearchChoiceSelection::instance()->changed()) return;
  if (close) close(SearchChoiceSelection::instance()->selectValues());
}

void SearchChoiceSession::cancel() {
  if (close) close(std::nullopt);
}

QCoro::Task<std::optional<QVariantList>> showSearchChoice(QString title, std::vector<SearchChoiceSheetItem> items,
                                                          QVariantList initialValues, SearchChoiceFilter filter,
                                                          SearchChoiceOptions options) {
  SearchChoiceSelection::instance()->reset(initialValues);
  auto* session = new SearchChoiceSession();
  // The session's properties are CONSTANT, so QML isn't told of later changes; they are filled in
  // before the view is pushed.
  session->title = title;
  session->subtitle = options.appbarSubTitle;
  session->listTitle = options.listTitle;
  // The session is the model's parent, so deleting the session deletes the model too.
  session->model_ = new SearchChoiceModel(std::move(items), std::move(filter), options.isSingle, session);
  if (options.onChangeListener) session->model_->onChange = options.onChangeListener;
  QQmlEngine::setObjectOwnership(session, QQmlEngine::CppOwnership);
  openSession() = session;

  session->saveAction = options.saveAction;
  session->confirmable = !options.isSingle || options.trailing;
  const QVariantMap properties{{"session", QVariant::fromValue<QObject*>(session)}};
  const auto view = [](const char* name) {
    return QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Components/%1.qml").arg(QLatin1String(name)));
  };
  std::shared_ptr<router::PendingPush> pending;
  if (router::platform().isLandscape()) {
    DialogRouteOptions route;
    route.dialog = {{"childSource", view("SearchChoiceWebWidget")},
                    {"childProperties", properties},
                    {"padding", QVariantMap{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}}},
                    {"width", dialogWidth(DialogWidthType::small)},
                    {"maxHeight", 582},
                    {"showDialogClose", false}};
    pending = pushDialogRoute(std::move(route));
  } else {
    // Away from the desktop the choice rises as a bottom sheet; dragging it away is a close without values.
    routes::ModalSheetRoute sheet;
    sheet.showDragHandle = true;
    sheet.extra.body = routes::QmlView{view("SearchChoiceSheet"), properties};
    router::Router* root = utils::rootRouter();
    Q_ASSERT(root);
    pending = root->pushLocation(sheet.location(), sheet.extraValue());
  }
  // Until this is set, confirm, cancel and closeSearchChoice find an empty function and do
  // nothing.
  session->close = closerOf(session);
  const QVariant value = co_await pending->wait();
  // Deferred to the event loop, since the closing view may still be using the session at this
  // point.
  session->deleteLater();
  if (!value.isValid() || value.isNull()) co_return std::nullopt;
  co_return value.toList();
}

// Unlike confirm, this closes with the given values without asking whether the selection changed.
void closeSearchChoice(const QVariantList& values) {
  if (auto* s = openSession().data(); s && s->close) s->close(values);
}

}  // namespace korvella::components

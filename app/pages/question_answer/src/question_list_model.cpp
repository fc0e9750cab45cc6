/*
 * Mirrors one question list of the root container as rows for a view. Channel id and list type
 * form the key; changing either drops the old record and watches the new one, whose values pass
 * through take(). Row changes within a record come by its single rowsChanged slot, which several
 * models may compete for, so take() also compares the rows and makes up what was missed. Loading
 * and edits run as detached tasks on the list itself. The model also keeps the selection and turns
 * circle events on its channel into list edits.
 */
#include "app/pages/question_answer/src/question_list_model.h"

#include <QtCore/QTimer>

#include "app/pages/question_answer/src/question_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/utils/text_utils.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::qa {

using bl::questionListProvider;

QuestionListModel::QuestionListModel(QObject* parent) : MirroredRows(parent) {
  operateSub_ = GlobalEvents::instance().subscribe<GlobalEventCircleOperate>(
      this, [this](const GlobalEventCircleOperate& e) { onOperate(e); });
}

// Suspended refresh and paging tasks hold their own share of the flag and read false when they
// resume, so they leave the dead model alone. detach() then drops the row callback, which captures
// this model.
QuestionListModel::~QuestionListModel() {
  *alive_ = false;
  detach();
}

namespace {
// The row tells of a list record, bound to the model that hears them.
struct RowsTo {
  // A named type instead of a bare lambda lets detach() recover the callable with target<RowsTo>()
  // and see whose it is.
  QuestionListModel* model;
  std::function<void(const bl::RowChange&)> on;
  void operator()(const bl::RowChange& c) const { on(c); }
};
}  // namespace

// Another model may have taken the record's row tells since: only ours are dropped.
void QuestionListModel::detach() {
  if (!state_) return;
  if (const auto* to = state_->rowsChanged.target<RowsTo>(); to && to->model == this) state_->rowsChanged = nullptr;
}

// Needs a non-null state_. Takes the slot from whichever model held it; that one catches up
// through reconcile().
void QuestionListModel::attach() {
  state_->rowsChanged = RowsTo{this, [this](const bl::RowChange& c) { onRows(c); }};
}

void QuestionListModel::setChannelId(const QString& id) {
  if (id.toStdString() == key_.channelId) return;
  key_.channelId = id.toStdString();
  rewatch();
  emit keyChanged();
}

void QuestionListModel::setListType(int type) {
  // Clamped before the comparison: 5 means 2, so passing 5 while 2 is set changes nothing.
  const auto next = QuestionListType(std::clamp(type, 0, 2));
  if (next == key_.type) return;
  key_.type = next;
  rewatch();
  emit keyChanged();
}

void QuestionListModel::setSelectedId(const QString& id) {
  // Compared with the last id set from outside, not with the row picked here: after setting A and
  // tapping B, setting A again leaves B as the local selection.
  if (id == selectedInput_) return;
  selectedInput_ = id;
  localSelection_ = id;
  // The old and the new row both change, so the whole range is told, limited to the one role.
  if (!rows_.empty()) emit dataChanged(index(0), index(int(rows_.size()) - 1), {SelectedRole});
  emit selectionChanged();
}

bl::QuestionList* QuestionListModel::list() const {
  auto* root = provider::Container::root();
  if (!root || key_.channelId.empty()) return nullptr;
  return &root->notifier(questionListProvider(key_));
}

void QuestionListModel::rewatch() {
  // The subscription goes first, so no value of the old key arrives midway. detach() still needs
  // state_, so the reset comes after it.
  sub_ = {};
  detach();
  state_.reset();
  replaceRows({});
  loading_ = failed_ = noMore_ = false;
  auto* root = provider::Container::root();
  if (!root || key_.channelId.empty()) {
    emit stateChanged();
    return;
  }
  // The listener brings later values, the read below the one there now; take() handles both alike.
  sub_ = root->listen(questionListProvider(key_), [this](const auto*, const Value& v) { take(v); });
  take(root->read(questionListProvider(key_)));
}

// Records are told apart by pointer. A value that is loading or failed but still carries the same
// record keeps its rows in place.
void QuestionListModel::take(const Value& value) {
  loading_ = value.isLoading();
  failed_ = value.hasError();
  std::shared_ptr<bl::QuestionListState> next = value.hasValue() ? value.value() : nullptr;
  if (next != state_) {
    // Another record (a rebuild): its rows replace ours, and its row changes come to us.
    detach();
    state_ = next;
    if (state_) attach();
    replaceRows(state_ ? state_->list : std::vector<models::QuestionPostPtr>{});
    noMore_ = false;
  } else if (state_) {
    // An empty slot is free to take, as after another model detached. A slot in use stays with its
    // holder, and reconcile() does the catching up.
    if (state_->rowsChanged == nullptr) attach();
    reconcile();
  }
  emit stateChanged();
  takePendingSelection();
}

// Row tells missed while another model held them (two views of one list) are made up from the record.
void QuestionListModel::reconcile() {
  const auto& list = state_->list;
  // With rows a, b and a record a, b whose second entry is a new object, only row 1 is told as
  // changed, which leaves the view's other rows alone. A record a, b, c, or b, a, replaces all
  // rows.
  bool sameIds = list.size() == rows_.size();
  for (size_t i = 0; sameIds && i < list.size(); ++i) sameIds = list[i]->postId == rows_[i]->postId;
  if (!sameIds) {
    replaceRows(list);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (rows_[i] != list[i]) {
      rows_[i] = list[i];
      emit dataChanged(index(int(i)), index(int(i)));
    }
}

void QuestionListModel::onRows(const bl::RowChange& change) {
  if (state_) mirror(change, state_->list);
}

QString QuestionListModel::emptyTitle() const { return questionEmptyTexts(key_.type).title; }
QString QuestionListModel::emptyText() const { return questionEmptyTexts(key_.type).text; }

void QuestionListModel::refresh() {
  if (!list() || !state_) return;
  runOnList([self = this, alive = alive_](bl::QuestionList& l) -> QCoro::Task<> {
    const auto got = co_await l.loadData(true);
    // The flag is checked before `self` is touched, as the model may be gone by now. A failed
    // reload leaves noMore_ as it was.
    if (*alive && got != bl::LoadResult::fail) {
      self->noMore_ = false;
      emit self->stateChanged();
    }
  });
}

void QuestionListModel::loadMore() {
  // One page at a time, and none before the first record is there or while the list itself loads.
  if (!list() || !state_ || loadingMore_ || noMore_ || loading_) return;
  loadingMore_ = true;
  emit stateChanged();
  runOnList([self = this, alive = alive_](bl::QuestionList& l) -> QCoro::Task<> {
    const auto got = co_await l.loadData(false);
    if (!*alive) co_return;
    self->loadingMore_ = false;
    // Only this result ends paging: after a failure loadingMore_ is down again and the next call
    // may try once more.
    if (got == bl::LoadResult::noMore) self->noMore_ = true;
    emit self->stateChanged();
  });
}

void runOnQuestionList(const bl::QuestionListKey& key, std::function<QCoro::Task<>(bl::QuestionList&)> work) {
  auto* root = provider::Container::root();
  if (!root || key.channelId.empty()) return;
  // The empty listener exists for its subscription: the list keeps a listener until the work is
  // done, even if its view stops watching meanwhile.
  auto keep = std::make_shared<provider::Subscription>(
      root->listen(questionListProvider(key), [](const auto*, const auto&) {}));
  // The lambda captures nothing and takes all it needs as parameters, because those are moved into
  // the coroutine frame while captures would die with the temporary lambda. Holding `work` there
  // also keeps the captures of the caller's coroutine alive.
  runDetached([](provider::Container* root, bl::QuestionListKey key, std::shared_ptr<provider::Subscription> keep,
                 std::function<QCoro::Task<>(bl::QuestionList&)> work) -> QCoro::Task<> {
    co_await work(root->notifier(questionListProvider(key)));
    (void)keep;
  }(root, key, std::move(keep), std::move(work)));
}

void QuestionListModel::runOnList(std::function<QCoro::Task<>(bl::QuestionList&)> work) {
  runOnQuestionList(key_, std::move(work));
}

void QuestionListModel::retry() {
  // Nothing is updated here: the listener set in rewatch() passes the outcome to take().
  if (auto* root = provider::Container::root(); root && !key_.channelId.empty())
    root->invalidate(questionListProvider(key_));
}

void QuestionListModel::choose(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  const auto q = rows_[size_t(row)];
  const QString before = currentSelection();
  localSelection_ = QString::fromStdString(q->postId);
  if (before != currentSelection()) emit dataChanged(index(0), index(int(rows_.size()) - 1), {SelectedRole});
  // In selecting mode the pick is only signalled; otherwise the detail page is pushed, with the
  // loaded question sent along.
  if (selecting_) {
    emit chosen(localSelection_);
    return;
  }
  routes::QuestionDetailPageRoute route;
  route.postId = localSelection_;
  route.channelId = QString::fromStdString(q->channelId);
  route.extra = q;
  if (auto* router = utils::rootRouter()) runDetached([](router::Router* r, routes::QuestionDetailPageRoute route)
                                                         -> QCoro::Task<> { co_await route.push(*r); }(router, route));
}

// A question asked for from elsewhere (a shared card, a link) is picked once the list holds questions; one not
// among them is dropped.
void QuestionListModel::takePendingSelection() {
  auto& pending = bl::selectedOther();
  if (!pending.value() || rows_.empty()) return;
  const QString wanted = *pending.value();
  pending.setValue(std::nullopt);
  for (int i = 0; i < int(rows_.size()); ++i) {
    if (QString::fromStdString(rows_[size_t(i)]->postId) != wanted) continue;
    localSelection_ = wanted;
    emit dataChanged(index(0), index(int(rows_.size()) - 1), {SelectedRole});
    // Signalled on the next turn of the event loop, after take() has finished. With this model as
    // the timer's context, nothing fires once it is destroyed.
    if (selecting_)
      QTimer::singleShot(0, this, [this, wanted] { emit chosen(wanted); });
    return;
  }
}

void QuestionListModel::onOperate(const GlobalEventCircleOperate& e) {
  if (!e.channelId || *e.channelId != key_.channelId || !state_) return;
  const auto q = std::dynamic_pointer_cast<const models::QuestionPostModel>(e.post);
  if (!q) return;
  if (!list()) return;
  switch (e.operation) {
    case OperateType::update:
    case OperateType::refreshItem: {
      // The event's question is const and shared with other listeners, so the list gets its own
      // copy.
      auto copy = std::make_shared<models::QuestionPostModel>(*q);
      // An edit can move a question out of this list type; it is then removed instead of updated.
      if (questionBelongs(key_.type, *q))
        runOnList([copy](bl::QuestionList& l) -> QCoro::Task<> { co_await l.updatePost(copy); });
      else
        runOnList([id = q->postId](bl::QuestionList& l) -> QCoro::Task<> { co_await l.deletePost(id); });
      break;
    }
    case OperateType::add:
    case OperateType::refreshList:
      emit scrollToTop();
      runOnList([](bl::QuestionList& l) -> QCoro::Task<> { (void)co_await l.loadData(true); });
      break;
    case OperateType::delete_:
      runOnList([id = e.postId.value_or("")](bl::QuestionList& l) -> QCoro::Task<> { co_await l.deletePost(id); });
      break;
  }
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(rows_.size())) return {};
  const models::QuestionPostModel& q = *rows_[size_t(index.row())];
  switch (role) {
    case PostIdRole: return QString::fromStdString(q.postId);
    case TitleRole: return QString::fromStdString(q.title.value_or(""));
    case BadgesRole: {
      QStringList out;
      for (const auto b : questionBadges(q)) out.push_back(QString::fromLatin1(questionBadgeName(b)));
      return out;
    }
    case ViewTextRole: return bl::formatNum(q.viewNumber);
    case CommentTextRole: return bl::formatNum(q.commentNumber);
    case TimeTextRole:
      return q.createdAt ? utils::DateTimeFormatter::humanFriendlyRelatively(*q.createdAt) : QString();
    case CoverUrlRole: return q.cover ? QString::fromStdString(q.cover->uploadedFilename) : QString();
    case IsVideoRole: return q.hasVideo == models::HasVideoType::video;
    case IsDeletedRole: return q.isDeleted.value_or(false);
    // The empty check keeps a question with an empty id from showing as selected when nothing is.
    case SelectedRole: return !currentSelection().isEmpty() && currentSelection().toStdString() == q.postId;
  }
  return {};
}

QHash<int, QByteArray> QuestionListModel::roleNames() const {
  return {{PostIdRole, "postId"},       {TitleRole, "title"},         {BadgesRole, "badges"},
          {ViewTextRole, "viewText"},   {CommentTextRole, "commentText"}, {TimeTextRole, "timeText"},
          {CoverUrlRole, "coverUrl"},   {IsVideoRole, "isVideo"},     {IsDeletedRole, "isDeleted"},
          {SelectedRole, "selected"}};
}

}  // namespace korvella::qa

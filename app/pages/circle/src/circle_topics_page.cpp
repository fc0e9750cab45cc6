/*
 * Shows a circle's topics as a Qt list model that can be reordered, and runs the form that creates
 * a topic. The page key leads to the route, which gives the circle; the model then listens to that
 * circle's topic provider, and take puts what arrives into shown_. Changes go the other way,
 * through detached coroutines that call the provider's notifier. A drag shows at once, before the
 * service has answered, while a removal leaves shown_ alone until the provider reports a new list.
 * A coroutine may outlive its page, so those that come back to the object hold it by QPointer.
 */
#include "app/pages/circle/src/circle_topics_page.h"

#include <QtCore/QPointer>

#include "app/pages/circle/src/circle_route_params.h"
#include "app/pages/circle/src/circle_topic_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/circle/circle_topics.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/detached_task.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::circle {

// Returns a reference to the one shared function, so assigning to it redirects the messages of the
// model and the form alike. By default, any kind other than "error" is shown as a warning, and
// nothing is shown while there is no toast instance.
std::function<void(const QString&, const QString&)>& topicToastPort() {
  static std::function<void(const QString&, const QString&)> port = [](const QString& kind, const QString& text) {
    auto* toast = design::Toast::instance();
    if (!toast) return;
    kind == QLatin1String("error") ? toast->error(text) : toast->warning(text);
  };
  return port;
}

namespace {
// The service's own words for a refusal; `fallback` for anything else.
QString refusalText(std::exception_ptr error, const QString& fallback) {
  // Rethrowing is the way to tell the type of a stored exception. The pointer must not be null, as
  // std::rethrow_exception requires.
  try {
    std::rethrow_exception(error);
  } catch (const dal::HttpBusinessError& e) {
    return e.message.isEmpty() ? fallback : e.message;
  } catch (...) {
    return fallback;
  }
}
}  // namespace

// ---- the recommended topics ----

CircleTopicsModel::CircleTopicsModel(QObject* parent) : QAbstractListModel(parent) {}

// The list is flat: Qt asks for the children of a row with a valid parent, and there are none.
int CircleTopicsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }

QVariant CircleTopicsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(shown_.size())) return {};
  const auto& t = shown_[size_t(index.row())];
  switch (role) {
    case TopicIdRole: return QString::fromStdString(t.topicId);
    case NameRole: return QString::fromStdString(t.name);
    case ViewsRole: return qint64(t.postPvNumber);
    case PostsRole: return qint64(t.postNumber);
    case LikesRole: return qint64(t.postLikeNumber);
    default: return {};
  }
}

QHash<int, QByteArray> CircleTopicsModel::roleNames() const {
  // Delegates read the roles by these names, so a renamed one has to change in the QML as well.
  return {{TopicIdRole, "topicId"}, {NameRole, "name"}, {ViewsRole, "views"}, {PostsRole, "posts"}, {LikesRole, "likes"}};
}

void CircleTopicsModel::setCircleId(const QString& id) {
  if (id == circleId_) return;
  circleId_ = id;
  emit keyChanged();
  rewatch();
}

void CircleTopicsModel::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto* route = pageRoute<routes::RecommendedTopicsPageRoute>(key)) {
    // Set before setCircleId, which emits keyChanged and starts the watch, so that listeners
    // already see the new community.
    communityId_ = route->communityId;
    setCircleId(route->circleId);
  }
  emit keyChanged();
}

// An empty list means "empty" only after take has run once; until then, or without a circle id,
// the view stays "loading".
QString CircleTopicsModel::view() const {
  if (!loaded_) return QStringLiteral("loading");
  return shown_.empty() ? QStringLiteral("empty") : QStringLiteral("ready");
}

QString CircleTopicsModel::desktopCountText() const { return topicCountText(shown_.size(), false); }
QString CircleTopicsModel::mobileCountText() const { return topicCountText(shown_.size(), true); }

void CircleTopicsModel::rewatch() {
  // The old subscription goes first, so that values of the previous circle cannot land in the list
  // being cleared.
  sub_ = {};
  loaded_ = false;
  beginResetModel();
  shown_.clear();
  endResetModel();
  emit changed();
  auto* root = provider::Container::root();
  if (!root || circleId_.isEmpty()) return;
  const std::string circle = circleId_.toStdString();
  sub_ = root->listen(bl::circleTopicListProvider(circle), [this](const auto*, const auto& value) {
    if (value.hasValue()) take(value.value().topics);
    else if (value.hasError()) take({});  // a failed first load shows the empty view
  });
  // The listener handles later changes, and this read picks up a value or error that is already
  // there. With neither, the view stays "loading" until the listener is called.
  const auto& now = root->read(bl::circleTopicListProvider(circle));
  if (now.hasValue()) take(now.value().topics);
  else if (now.hasError()) take({});
}

void CircleTopicsModel::take(const std::vector<models::TopicModel>& topics) {
  // While an order is being saved, what the provider reports is dropped, so that it cannot undo
  // the dragged order on screen.
  if (saving_ > 0) return;
  beginResetModel();
  shown_ = topics;
  endResetModel();
  loaded_ = true;
  emit changed();
}

int CircleTopicsModel::indexOf(const QString& topicId) const {
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].topicId == topicId.toStdString()) return int(i);
  return -1;
}

void CircleTopicsModel::move(int from, int to) {
  const int n = int(shown_.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  auto before = shown_;
  auto next = movedTopics(shown_, from, to);
  // The state is not touched until the service agrees; the copy is what shows meanwhile.
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  // Qt wants the destination row as counted before the move, hence to + 1 above when moving down:
  // row 1 going to 3 is announced as 4. shown_ may change only between the begin and end calls.
  shown_ = next;
  endMoveRows();
  emit dataChanged(index(0), index(n - 1));
  auto* root = provider::Container::root();
  if (!root) return;
  // A counter and not a flag, because a second drag may start while the first save is still
  // running.
  ++saving_;
  QPointer<CircleTopicsModel> self(this);
  const std::string circle = circleId_.toStdString();
  // What the coroutine needs is passed as parameters, which are copied into its frame. Captures
  // would live in the temporary lambda and be gone after the first suspension.
  korvella::runDetached([](QPointer<CircleTopicsModel> self, std::string circle, std::vector<models::TopicModel> next,
                           std::vector<models::TopicModel> before) -> QCoro::Task<> {
    // The exception is kept for later so that the counter goes down on success and on failure
    // alike; otherwise take would stay blocked.
    std::exception_ptr failed;
    try {
      co_await provider::Container::root()->notifier(bl::circleTopicListProvider(circle)).positionTopic(circle, next);
    } catch (...) {
      failed = std::current_exception();
    }
    // The page may have closed during the save; then there is neither a list to restore nor a
    // message to show.
    if (!self) co_return;
    --self->saving_;
    if (!failed) co_return;
    topicToastPort()(QStringLiteral("error"), refusalText(failed, l10n::tr().circleTopicOrderFailed()));
    // Only the order this save showed goes back; a later drag's order stays.
    if (self->saving_ == 0) {
      self->beginResetModel();
      self->shown_ = before;
      self->endResetModel();
      emit self->changed();
    }
  }(self, circle, std::move(next), std::move(before)));
}

void CircleTopicsModel::moveBefore(const QString& dragged, const QString& target) {
  const int from = indexOf(dragged);
  // No target: the end of the list.
  const int at = target.isEmpty() ? int(shown_.size()) : indexOf(target);
  if (from < 0 || at < 0 || from == at) return;
  // Taking out a row above the target shifts the target up by one. Dragging 1 before 4 therefore
  // moves to 3, while dragging 4 before 1 moves to 1. With five rows and no target, `at` is 5 and
  // the row ends at 4.
  move(from, from < at ? at - 1 : at);
}

void CircleTopicsModel::remove(const QString& topicId) {
  auto* root = provider::Container::root();
  // An id that is no longer in the list sends no request, for example when the row has already
  // gone.
  if (!root || circleId_.isEmpty() || indexOf(topicId) < 0) return;
  korvella::runDetached([](std::string circle, std::string topic) -> QCoro::Task<> {
    try {
      co_await provider::Container::root()->notifier(bl::circleTopicListProvider(circle)).deleteTopic(circle, topic);
    } catch (...) {
      topicToastPort()(QStringLiteral("error"), refusalText(std::current_exception(), l10n::tr().circleTopicOrderFailed()));
    }
  }(circleId_.toStdString(), topicId.toStdString()));
}

bool CircleTopicsModel::add() {
  if (!mayAddTopic(shown_.size())) {
    topicToastPort()(QStringLiteral("warning"), l10n::tr().circleTopicLimit());
    return false;
  }
  auto* router = utils::rootRouter();
  if (!router) return false;
  routes::CreateTopicsPageRoute route;
  route.circleId = circleId_;
  route.communityId = communityId_;
  router->pushLocation(route.location());
  return true;
}

// loaded_ and shown_ stay as they are, so the current topics remain visible instead of the loading
// view.
void CircleTopicsModel::reload() {
  if (auto* root = provider::Container::root(); root && !circleId_.isEmpty())
    root->invalidate(bl::circleTopicListProvider(circleId_.toStdString()));
}

// ---- the create form ----

void CreateTopicForm::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  // Without a matching route circleId_ keeps its value; while that is empty, save sends nothing.
  if (const auto* route = pageRoute<routes::CreateTopicsPageRoute>(key)) {
    circleId_ = route->circleId;
    communityId_ = route->communityId;
  }
  emit keyChanged();
}

void CreateTopicForm::save() {
  // One request at a time: a second press during a save would create the topic twice.
  if (busy_) return;
  const auto name = topicNameToSend(name_);
  if (!name) {
    topicToastPort()(QStringLiteral("warning"), l10n::tr().circleTopicNameHint());
    return;
  }
  auto* root = provider::Container::root();
  if (!root || circleId_.isEmpty()) return;
  busy_ = true;
  emit busyChanged();
  korvella::runDetached([](QPointer<CreateTopicForm> self, std::string circle, std::string community,
                           std::string name) -> QCoro::Task<> {
    // A refusal by the service shows its message and still closes the form, just as success does;
    // other exceptions keep it open.
    bool close = true;
    try {
      co_await provider::Container::root()->notifier(bl::circleTopicListProvider(circle)).createTopic(community, name);
    } catch (const dal::HttpBusinessError& e) {
      topicToastPort()(QStringLiteral("error"), e.message);
    } catch (...) {
      close = false;  // a transport failure: the name stays for another try
    }
    if (!self) co_return;
    // Cleared before closeRequested, so that the form can be submitted again if it stays open.
    self->busy_ = false;
    emit self->busyChanged();
    if (close) emit self->closeRequested();
  }(QPointer<CreateTopicForm>(this), circleId_.toStdString(), communityId_.toStdString(), *name));
}

}  // namespace korvella::circle

/*
 * Answers the detail view's questions about one activity from whichever model is at hand: the one
 * loaded by `activityDetailProvider` for the channel and activity ids, else the one passed in.
 * Changing an id or the passed model runs `rewatch`, which replaces the subscription. The
 * properties are derived from `shown()` when asked, and `changed` tells the view to ask again.
 * Actions go from the bar or the menu to coroutines that copy the activity and key, call the
 * provider, toast the outcome and check `alive_` before touching members again.
 */
#include "app/pages/activity/src/activity_detail_state.h"

#include "app/pages/activity/src/activity_list_model.h"
#include "app/pages/activity/src/activity_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/link_utils.h"
#include "data_access_layer/src/http/http_result.h"
#include "router/src/router.h"

namespace korvella::activity {

using bl::activityDetailProvider;
using models::ActivityType;

// Status and bar depend on the current time as well as on the data, so they are announced again
// every 30 seconds (30,000 ms) even when nothing was loaded. A status can therefore lag by up to
// that long.
ActivityDetailState::ActivityDetailState(QObject* parent) : QObject(parent) {
  clock_.setInterval(30'000);
  connect(&clock_, &QTimer::timeout, this, &ActivityDetailState::changed);
  clock_.start();
}

// Coroutines still waiting hold weak copies of `alive_`, which expire when the state's members are
// destroyed.
ActivityDetailState::~ActivityDetailState() { *alive_ = false; }

// The ids can be set in either order: `rewatch` loads nothing while one of them is empty, and the
// second one starts the load.
void ActivityDetailState::setChannelId(const QString& id) {
  if (id.toStdString() == key_.channelId) return;
  key_.channelId = id.toStdString();
  rewatch();
  emit keyChanged();
}

void ActivityDetailState::setActivityId(const QString& id) {
  if (id.toStdString() == key_.activityId) return;
  key_.activityId = id.toStdString();
  rewatch();
  emit keyChanged();
}

// Does not run `rewatch`, although `rewatch` reads the flag. For a new activity's preview the flag
// has to be set before the last of the ids and the initial model.
void ActivityDetailState::setIsPreview(bool preview) {
  if (preview == preview_) return;
  preview_ = preview;
  emit keyChanged();
  emit changed();
}

// Drops the old subscription and value first, so a late result for the previous key cannot show
// under the new one. Until the new value arrives, `shown()` falls back to the initial model.
void ActivityDetailState::rewatch() {
  sub_ = {};
  value_.reset();
  auto* root = provider::Container::root();
  // A new activity's preview has nothing stored to load.
  const bool newPreview = preview_ && initial_ && key_.activityId == "preview";
  if (root && !key_.channelId.empty() && !key_.activityId.empty() && !newPreview) {
    sub_ = root->listen(activityDetailProvider(key_), [this](const auto*, const Value& v) {
      value_ = v;
      emit changed();
    });
    // The listener reports later changes; a value the provider already holds is picked up by this
    // read.
    value_ = root->read(activityDetailProvider(key_));
  }
  emit changed();
}

// Points into `value_` or `initial_`, and an update of the provider replaces `value_`. Actions
// that wait therefore take the activity by value.
const models::ActivityModel* ActivityDetailState::shown() const {
  if (value_ && value_->valueOrNull()) return &*value_->valueOrNull();
  return initial_ ? &*initial_ : nullptr;
}

void ActivityDetailState::setInitial(std::optional<models::ActivityModel> activity) {
  initial_ = std::move(activity);
  rewatch();
}

// Having something to show comes first: a failed load with an initial model at hand is still
// "shown", and `errorText` stays empty to match.
QString ActivityDetailState::phase() const {
  if (shown()) return QStringLiteral("shown");
  if (value_ && value_->hasError()) return QStringLiteral("error");
  return QStringLiteral("loading");
}

// Rethrows the stored exception to sort it by type. A business error with code 1002 gets a text of
// its own, another code shows the error's message, and any other exception gives the network text.
QString ActivityDetailState::errorText() const {
  if (!value_ || !value_->hasError() || shown()) return {};
  try {
    std::rethrow_exception(value_->error());
  } catch (const dal::HttpBusinessError& e) {
    return e.code == 1002 ? l10n::tr().activityNoLongerExists() : e.message;
  } catch (...) {
  }
  return l10n::tr().activityNetworkError();
}

QString ActivityDetailState::title() const { return shown() ? QString::fromStdString(shown()->title) : QString(); }

QString ActivityDetailState::cover() const { return shown() ? QString::fromStdString(shown()->cover) : QString(); }

QString ActivityDetailState::statusText() const {
  return shown() ? buildActivityStatusPresentation(*shown(), activityNow(), false).text : QString();
}

QString ActivityDetailState::statusColor() const {
  return shown() ? buildActivityStatusPresentation(*shown(), activityNow(), false).color
                 : QStringLiteral("text03");
}

QString ActivityDetailState::timeText() const {
  return shown() ? activityTimeText(shown()->startTime, shown()->endTime) : QString();
}

QString ActivityDetailState::targetName() const {
  return shown() && !shown()->target.empty() ? activityTargetName(*shown(), knownChannelName) : QString();
}

QString ActivityDetailState::targetKind() const { return shown() ? activityTypeName(shown()->type) : QString(); }

QString ActivityDetailState::ownerId() const {
  return shown() && shown()->ownerUser ? QString::fromStdString(shown()->ownerUser->userId) : QString();
}

// With an empty `cnickname` and the nickname "Bo" the result is "Bo"; with neither name present it
// is the user id, as in a preview, whose owner is given just an id.
QString ActivityDetailState::ownerName() const {
  if (!shown() || !shown()->ownerUser) return {};
  const auto& owner = *shown()->ownerUser;
  return QString::fromStdString(owner.cnickname && !owner.cnickname->empty() ? *owner.cnickname
                                                                             : owner.nickname.value_or(owner.userId));
}

// The number is the model's `subscribeCount`, not the length of the list behind `subscriberIds`.
QString ActivityDetailState::subscribersText() const {
  return shown() ? l10n::tr().activityPeopleSubscribed(QString::number(shown()->subscribeCount)) : QString();
}

QStringList ActivityDetailState::subscriberIds() const {
  QStringList out;
  if (shown())
    for (const auto& id : shown()->subscriberIds) out << QString::fromStdString(id);
  return out;
}

// Trimming serves the blank test alone: "   " gives an empty string, while " hi " comes back with
// its spaces.
QString ActivityDetailState::description() const {
  if (!shown() || !shown()->description) return {};
  return QString::fromStdString(*shown()->description).trimmed().isEmpty()
             ? QString()
             : QString::fromStdString(*shown()->description);
}

namespace {

// `bar` passes these strings to the view, so they must stay in step with what it compares. Without
// a default case the compiler can warn when an enumerator is added but not handled.
const char* barName(DetailBar b) {
  switch (b) {
    case DetailBar::none:
      return "none";
    case DetailBar::notStartedYet:
      return "notStartedYet";
    case DetailBar::join:
      return "join";
    case DetailBar::subscribed:
      return "subscribed";
    case DetailBar::subscribe:
      return "subscribe";
    case DetailBar::closePreview:
      return "closePreview";
  }
  return "none";
}

}  // namespace

// `bar`, `barText` and `pressBar` ask `activityDetailBar` with the same arguments, so name, label
// and action follow one rule.
QString ActivityDetailState::bar() const {
  if (!shown()) return QStringLiteral("none");
  return QString::fromLatin1(barName(activityDetailBar(*shown(), bl::loggedInUserId(), preview_)));
}

QString ActivityDetailState::barText() const {
  return shown() ? activityDetailBarText(activityDetailBar(*shown(), bl::loggedInUserId(), preview_)) : QString();
}

// Returns the name of what was started. For "close" nothing happens here and the caller has to
// close the view; while a request runs the press is ignored.
QString ActivityDetailState::pressBar() {
  const auto* a = shown();
  if (!a || busy_) return QStringLiteral("none");
  switch (activityDetailBar(*a, bl::loggedInUserId(), preview_)) {
    case DetailBar::closePreview:
      return QStringLiteral("close");
    case DetailBar::join:
      openTarget(true);
      return QStringLiteral("join");
    case DetailBar::subscribed:
    // Both bars make the same call; this code does not tell them apart.
    case DetailBar::subscribe:
      subscribe(*a);
      return QStringLiteral("subscribe");
    case DetailBar::none:
    case DetailBar::notStartedYet:
      break;
  }
  return QStringLiteral("none");
}

void ActivityDetailState::tapTarget() {
  if (!preview_) openTarget(false);
}

// `joining` says whether the user pressed join or just tapped the target. An address cannot be
// launched, so it goes out with the flag, and the join waits until `copyAddress` is called with
// it.
void ActivityDetailState::openTarget(bool joining) {
  const auto* a = shown();
  if (!a) return;
  const auto tap = activityTargetTap(*a, activityTargetName(*a, knownChannelName));
  if (tap.kind == TargetTap::none) return;
  if (tap.kind == TargetTap::showAddress) {
    emit addressShown(tap.value, joining);
    return;
  }
  // The lambda takes everything as parameters because those are copied into the coroutine frame.
  // Captures would live in the temporary closure, which is gone once this statement ends while the
  // launch may still be waiting.
  [](std::weak_ptr<bool> alive, ActivityDetailState* self, models::ActivityModel activity, TargetTap tap,
     bool joining) -> QCoro::Task<> {
    // Joins only after the target was opened, and tests `alive` after the wait, before `self` is
    // used.
    if (co_await launchActivityTarget(tap) && joining && !alive.expired()) co_await self->join(std::move(activity));
  }(alive_, this, *a, tap, joining);
}

void ActivityDetailState::copyAddress(const QString& address, bool joining) {
  copyWithToast(address);
  if (joining && shown()) join(*shown());
}

void ActivityDetailState::openMembers() const {
  auto* router = utils::rootRouter();
  if (preview_ || !router || !shown()) return;
  routes::ActivityMembersPageRoute route;
  route.channelId = channelId();
  route.activityId = activityId();
  router->pushLocation(route.location());
}

// Sets `busy_` before the first wait, which keeps `pressBar` from sending a second request.
QCoro::Task<> ActivityDetailState::subscribe(models::ActivityModel activity) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  const std::weak_ptr<bool> alive = alive_;
  busy_ = true;
  emit changed();
  // A copy, because the setters can change `key_` during the request. `keep` listens to that same
  // key until the coroutine ends, whatever `rewatch` does to `sub_` in the meantime.
  const bl::ActivityDetailKey key = key_;
  auto keep = root->listen(activityDetailProvider(key), [](const auto*, const auto&) {});
  try {
    co_await root->notifier(activityDetailProvider(key)).subscribe(activity);
  } catch (...) {
    toastFailure(std::current_exception());
  }
  if (alive.expired()) co_return;
  busy_ = false;
  emit changed();
}

QCoro::Task<> ActivityDetailState::join(models::ActivityModel activity) { co_await joinActivity(key_, std::move(activity)); }

namespace {

bool managesEvents(const std::string& channelId) {
  return bl::PermissionCalculator::hasChannelPermission(channelId, bl::Permission::manageEvents);
}

// Favorite and unfavorite share one key, since `togglePin` handles both directions and learns the
// outcome from the provider.
const char* menuKey(MenuEntry e) {
  switch (e) {
    case MenuEntry::favorite:
    case MenuEntry::unfavorite:
      return "pin";
    case MenuEntry::editAgain:
      return "editAgain";
    case MenuEntry::end:
      return "end";
    case MenuEntry::remove:
      return "remove";
  }
  return "";
}

}  // namespace

bool ActivityDetailState::hasMenu() const { return shown() && !preview_; }

// Decides from the same activity, user and permission as `menuEntries`, so both need the same
// arguments if one of them changes.
int ActivityDetailState::menuGlyph() const {
  if (!shown()) return 0;
  return activityMenuIsMore(*shown(), bl::loggedInUserId(), managesEvents(key_.channelId)) ? 0xF182 : 0xF159;
}

QString ActivityDetailState::shareLink() const {
  return shown() ? bl::LinkUtils::getActivityLink(channelId(), activityId()) : QString();
}

QVariantList ActivityDetailState::menuEntries() const {
  QVariantList out;
  // Also guards the dereference of `shown()` below.
  if (!hasMenu()) return out;
  for (const auto e : activityMenuEntries(*shown(), bl::loggedInUserId(), managesEvents(key_.channelId)))
    out.append(QVariantMap{{"key", QString::fromLatin1(menuKey(e))},
                           {"label", activityMenuEntryText(e)},
                           {"glyph", activityMenuEntryGlyph(e)}});
  return out;
}

// Pinning and editing start at once. "end" and "remove" just emit `confirmAsked`; the view then
// calls `endActivity` or `deleteActivity` once the user agrees. Other keys do nothing.
void ActivityDetailState::runMenu(const QString& key) {
  const auto* a = shown();
  if (!a || preview_) return;
  if (key == QLatin1String("pin")) {
    togglePin(*a);
  } else if (key == QLatin1String("editAgain")) {
    routes::ActivityCreatePageRoute route;
    // An activity that carries no channel id of its own is edited under the channel this view was
    // opened with.
    route.channelId = QString::fromStdString(a->channelId.empty() ? key_.channelId : a->channelId);
    route.extra = *a;
    if (auto* router = utils::rootRouter()) router->pushLocation(route.location(), route.extraValue());
  } else if (key == QLatin1String("end") || key == QLatin1String("remove")) {
    emit confirmAsked(key);
  }
}

void ActivityDetailState::endActivity() {
  if (shown()) finish(*shown(), false);
}

void ActivityDetailState::deleteActivity() {
  if (shown()) finish(*shown(), true);
}

// Leaves `busy_` alone and touches no member after the wait, so it needs no `alive_` check. The
// returned flag is the new state and picks the toast.
QCoro::Task<> ActivityDetailState::togglePin(models::ActivityModel activity) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  const bl::ActivityDetailKey key = key_;
  auto keep = root->listen(activityDetailProvider(key), [](const auto*, const auto&) {});
  try {
    const bool pinned = co_await root->notifier(activityDetailProvider(key)).togglePin(activity);
    toastSuccess(pinned ? l10n::tr().activityTopSuccessfully() : l10n::tr().activityTopCancelled());
  } catch (...) {
    toastFailure(std::current_exception());
  }
}

// Ends or deletes by the `remove` flag. The `busy_` test sits here because neither public caller
// makes it, so a second confirmation during a request is dropped.
QCoro::Task<> ActivityDetailState::finish(models::ActivityModel activity, bool remove) {
  auto* root = provider::Container::root();
  if (!root || busy_) co_return;
  const std::weak_ptr<bool> alive = alive_;
  const bl::ActivityDetailKey key = key_;
  auto keep = root->listen(activityDetailProvider(key), [](const auto*, const auto&) {});
  busy_ = true;
  emit changed();
  bool done = false;
  try {
    auto& detail = root->notifier(activityDetailProvider(key));
    if (remove) {
      co_await detail.deleteActivity(activity);
    } else {
      co_await detail.endActivity(activity);
    }
    toastSuccess(remove ? l10n::tr().activityDeleteSuccessfully() : l10n::tr().activityEnded());
    done = true;
  } catch (...) {
    toastFailure(std::current_exception());
  }
  // The toast has already been shown by now, so the user learns the outcome even if the view was
  // closed during the request.
  if (alive.expired()) co_return;
  busy_ = false;
  emit changed();
  // Emitted after success alone, so a refused request leaves the view open. It comes last because
  // the handler may destroy this object.
  if (done) emit closed();
}

}  // namespace korvella::activity

/*
 * Turns what the QML form enters into calls on the root container's `ActivityCreate` notifier and
 * reads the draft back from there, so the title, times and target shown are the provider's state.
 * Setting the channel finds its community, resets the provider, subscribes and starts `load`,
 * which takes the snapshot that later edits are compared with. Publishing and closing both end in
 * `writeDraft`, which stores or removes the saved draft. The coroutines can outlive the form, so
 * they check a weak `alive_` before touching members after a wait.
 */
#include "app/pages/activity/src/activity_create_form.h"

#include "app/components/sheets/choice/src/search_choice.h"
#include "app/pages/activity/src/activity_list_model.h"
#include "app/pages/activity/src/activity_rules.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/format/date_time_formatter.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "router/src/router.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/badges/channels_show_control_util.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/providers/im/draft.h"
#include "data_access_layer/src/http/http_result.h"

namespace korvella::activity {

using bl::activityCreateProvider;
using models::ActivityModel;
using models::ActivityType;

namespace {

// Counted in days, not calendar years, so leap days shift the result: from 1 January 2024 the last
// date offered is 30 December 2028.
constexpr int kPickDays = 1825;

QString text(const std::string& s) { return QString::fromStdString(s); }

// The serialised form stands in for a field-by-field comparison, so what `toJson` leaves out
// cannot count as a change.
std::string snapshotText(const ActivityModel& a) { return a.toJson().dump(); }

}  // namespace

// Writes the draft under the key, or removes it without content.
QCoro::Task<> writeDraft(std::string key, std::optional<std::string> content);

// The clock is reached through a static call, so building a form sets it for `ActivityCreate` as a
// whole. The lambda captures nothing and stays valid after the form is gone.
ActivityCreateForm::ActivityCreateForm(QObject* parent) : QObject(parent) {
  // The draft's times and checks read the clock the pickers and status lines read: the service's.
  bl::ActivityCreate::clock() = [] { return activityNow().toUTC(); };
}

// `alive_` has no lasting owner but the form: the flag turns false here and the weak copies held
// by waiting coroutines expire once the members are destroyed.
ActivityCreateForm::~ActivityCreateForm() { *alive_ = false; }

// Stores the activity without loading it. `load` reads `editing_` when the channel is set, and the
// draft key depends on it too, hence the order of the two calls.
void ActivityCreateForm::setEditing(std::optional<ActivityModel> activity) {
  editing_ = std::move(activity);
  emit keyChanged();
}

// Clears the state of the previous channel before looking up the new one, so `notifier()` and
// `draft()` give null in between. Without a known community the form stays not ready and nothing
// is loaded.
void ActivityCreateForm::setChannelId(const QString& id) {
  if (id.toStdString() == channelId_) return;
  channelId_ = id.toStdString();
  ready_ = false;
  snapshot_.reset();
  sub_ = {};
  watching_ = false;
  communityId_.clear();
  auto* root = provider::Container::root();
  if (root) {
    if (const auto* c = root->read(bl::channelsProvider).find(channelId_); c && *c) communityId_ = (*c)->communityId;
  }
  emit keyChanged();
  if (!root || communityId_.empty()) {
    emit changed();
    return;
  }
  // Each form starts from the defaults, never from what an earlier form left.
  root->invalidate(activityCreateProvider);
  // The listener holds a bare `this`, so `sub_` must not outlast the form. Setters that call the
  // notifier rely on this listener to announce the new state to QML.
  sub_ = root->listen(activityCreateProvider, [this](const auto*, const auto&) { emit changed(); });
  watching_ = true;
  load();
}

// Null until `setChannelId` has subscribed, which is why the setters test the result and do
// nothing before then.
bl::ActivityCreate* ActivityCreateForm::notifier() const {
  auto* root = provider::Container::root();
  return root && watching_ ? &root->notifier(activityCreateProvider) : nullptr;
}

// Points into the provider's own state, not at a copy. Copy the model before a wait or before a
// call that changes the draft.
const ActivityModel* ActivityCreateForm::draft() const {
  auto* root = provider::Container::root();
  return root && watching_ ? &root->read(activityCreateProvider) : nullptr;
}

// An activity passed for editing but without an id falls under the channel's create key, and
// `send` uses the same test to publish it as new. For channel "7" the key is "activity_create_7";
// for an edit of activity "42" it is "activity_edit_42".
std::string ActivityCreateForm::draftKey() const {
  return editing_ && !editing_->activityId.empty() ? "activity_edit_" + editing_->activityId
                                                    : "activity_create_" + channelId_;
}

// Runs up to its first wait inside `setChannelId`. The key is taken before waiting, so that a
// result can be matched against the form as it is afterwards.
QCoro::Task<> ActivityCreateForm::load() {
  auto* n = notifier();
  if (!n) co_return;
  const std::weak_ptr<bool> alive = alive_;
  const std::string key = draftKey();
  // An edit kept with "retain" comes back before the stored activity.
  std::optional<ActivityModel> editing = editing_;
  // With a readable saved draft the local `editing` is emptied, so `resolveInitialState` gets the
  // key alone; `editing_` stays set and the form is still an edit. A failed read is swallowed and
  // the activity itself is loaded.
  if (editing) {
    try {
      const auto row = co_await provider::futureOf(*provider::Container::root(), bl::draftProvider(key));
      if (alive.expired()) co_return;
      if (bl::draftContentMap(row)) editing.reset();
    } catch (...) {
    }
  }
  const ActivityModel loaded = co_await n->resolveInitialState(key, editing);
  // The channel or the edited activity may have changed during the wait; a result for another key
  // must not fill this form.
  if (alive.expired() || draftKey() != key) co_return;
  // The loaded target goes to the input of its own kind, so switching to another kind and back
  // brings it up again.
  switch (loaded.type) {
    case ActivityType::offline:
      offlineText_ = text(loaded.target);
      break;
    case ActivityType::link:
      linkText_ = text(loaded.target);
      break;
    case ActivityType::channel:
      channelTarget_ = text(loaded.target);
      break;
  }
  // Taken from the provider rather than from `loaded`, because `hasUnsavedChanges` compares it
  // with that same provider state. A restored draft is thus its own baseline: closing it untouched
  // asks nothing and leaves the saved copy in place.
  if (const auto* d = draft()) snapshot_ = *d;
  ready_ = true;
  emit changed();
}

QString ActivityCreateForm::formTitle() const {
  return editing_ ? l10n::tr().activityEditEvent() : l10n::tr().activityCreateEvent();
}

QString ActivityCreateForm::title() const { return draft() ? text(draft()->title) : QString(); }

// The comparison stops a text field that writes back the value it was just given from triggering
// another change.
void ActivityCreateForm::setTitle(const QString& t) {
  if (auto* n = notifier(); n && t != title()) n->setTitle(t.toStdString());
}

QString ActivityCreateForm::description() const {
  return draft() && draft()->description ? text(*draft()->description) : QString();
}

void ActivityCreateForm::setDescription(const QString& t) {
  if (auto* n = notifier(); n && t != description()) n->setDescription(t.toStdString());
}

QString ActivityCreateForm::locationKind() const {
  return draft() ? activityTypeName(draft()->type) : QStringLiteral("offline");
}

// Any kind other than "link" and "channel" counts as offline. With "Main St 1" typed as the
// address, switching to "link" stores the link text, empty if none was typed, and switching back
// stores "Main St 1" again.
void ActivityCreateForm::setLocationKind(const QString& kind) {
  auto* n = notifier();
  if (!n || kind == locationKind()) return;
  // The stored target follows the new kind's own input, never the previous kind's.
  if (kind == QLatin1String("link")) {
    n->setLocationType(ActivityType::link);
    n->setTarget(linkText_.toStdString());
  } else if (kind == QLatin1String("channel")) {
    n->setLocationType(ActivityType::channel);
    n->setTarget(channelTarget_.toStdString());
  } else {
    n->setLocationType(ActivityType::offline);
    n->setTarget(offlineText_.toStdString());
  }
}

QString ActivityCreateForm::locationText() const {
  return locationKind() == QLatin1String("link") ? linkText_ : offlineText_;
}

// Keeps the text for its kind as well as in the draft. The channel kind is refused, since its
// target is an id set through `setChannelTarget`.
void ActivityCreateForm::setLocationText(const QString& t) {
  auto* n = notifier();
  const QString kind = locationKind();
  if (!n || kind == QLatin1String("channel")) return;
  (kind == QLatin1String("link") ? linkText_ : offlineText_) = t;
  n->setTarget(t.toStdString());
}

QString ActivityCreateForm::locationHint() const {
  const QString kind = locationKind();
  if (kind == QLatin1String("link")) return l10n::tr().activityEnterLink();
  if (kind == QLatin1String("offline")) return l10n::tr().activityEnterAddress();
  return {};
}

QString ActivityCreateForm::channelTarget() const { return channelTarget_; }

// The choice is remembered under any kind but reaches the draft only while the kind is "channel";
// otherwise `setLocationKind` stores it on the switch. `changed` is emitted here because the
// notifier may not have been called.
void ActivityCreateForm::setChannelTarget(const QString& id) {
  auto* n = notifier();
  if (!n) return;
  channelTarget_ = id;
  if (locationKind() == QLatin1String("channel")) n->setTarget(id.toStdString());
  emit changed();
}

// Falls back to the raw id when the channel's name is not known.
QString ActivityCreateForm::channelTargetName() const {
  if (channelTarget_.isEmpty()) return l10n::tr().activitySelectChannel();
  const auto name = knownChannelName(channelTarget_.toStdString());
  return name ? text(*name) : channelTarget_;
}

// Worked out anew on each call, with no subscription of its own to the channel list or the
// permissions.
QVariantList ActivityCreateForm::channels() const {
  QVariantList out;
  auto* root = provider::Container::root();
  if (!root || communityId_.empty()) return out;
  // In the order the channel list shows them: the channels the user may view and everyone may see.
  const auto& listed = root->read(bl::communityChannelsProvider(bl::CommunityChannelsKey{communityId_}));
  bl::ChannelsShowControlUtil util;
  bl::DealReorderOptions options;
  options.isForHomeExpandCollapseFunction = true;
  provider::Ref reader(*root, nullptr);
  for (const auto& c : util.dealReorderOriginalData(listed, reader, options)) {
    using models::ChannelType;
    if (!c || (c->type != ChannelType::text && c->type != ChannelType::announcement && c->type != ChannelType::voice))
      continue;
    if (!bl::PermissionCalculator::hasChannelPermission(c->channelId, bl::Permission::viewChannels) ||
        !root->read(bl::channelPublicProvider(c->channelId)))
      continue;
    out.append(QVariantMap{{"channelId", text(c->channelId)}, {"name", text(c->name)}, {"type", int(c->type)}});
  }
  return out;
}

QVariantList ActivityCreateForm::channelsMatching(const QString& query) const {
  const QString q = query.trimmed().toLower();
  QVariantList out;
  for (const auto& c : channels())
    if (q.isEmpty() || c.toMap().value("name").toString().toLower().contains(q)) out.append(c);
  return out;
}

void ActivityCreateForm::pickChannel() { choose(); }

QCoro::Task<> ActivityCreateForm::choose() {
  const QVariantList listed = channels();
  if (listed.isEmpty()) co_return;
  // With nothing chosen yet the sheet starts on the event's own channel, which is marked only if
  // it is among the listed ones.
  const QString current = channelTarget_.isEmpty() ? channelId() : channelTarget_;
  std::vector<components::SearchChoiceSheetItem> items;
  QVariantList initial;
  for (const auto& c : listed) {
    const auto m = c.toMap();
    const QString id = m.value("channelId").toString();
    items.push_back({m.value("name").toString(), std::nullopt, id,
                     QVariantMap{{"kind", "channelOnly"}, {"channelId", id}, {"channelType", m.value("type")}, {"name", m.value("name")}}});
    if (id == current) initial.append(id);
  }
  // One tap picks: a channel added to the selection closes the sheet with it.
  auto previous = std::make_shared<QVariantList>(initial);
  components::SearchChoiceOptions options;
  options.isSingle = true;
  options.appbarSubTitle = l10n::tr().activityPublicChannelsOnly();
  // Compares with the previous selection to tell adding from removing. Starting from [a], a tap on
  // b brings in an unseen id and closes the sheet with b; a tap on a empties the selection, and
  // the sheet stays open. `previous` is shared so that it lives as long as the listener.
  options.onChangeListener = [previous](const QVariantList& selection, const QVariantList&, const QString&) {
    for (const auto& v : selection)
      if (!previous->contains(v)) {
        components::closeSearchChoice({v});
        return;
      }
    *previous = selection;
  };
  const std::weak_ptr<bool> alive = alive_;
  auto choosing = components::showSearchChoice(
      l10n::tr().activityChannelRequired(), std::move(items), initial,
      [](const components::SearchChoiceSheetItem& item, const QString& search) {
        return item.label.toLower().contains(search.toLower());
      },
      std::move(options));
  const auto chosen = co_await std::move(choosing);
  // The sheet may outlive the form, and a dismissed sheet gives no choice; in both cases the
  // target stays as it was.
  if (alive.expired() || !*alive.lock() || !chosen || chosen->isEmpty()) co_return;
  setChannelTarget(chosen->first().toString());
}

// A blank query matches all channels, so it picks one when the list holds just that one. With
// "news" and "news-eu" listed, "news" matches both and nothing is chosen.
bool ActivityCreateForm::chooseSingleMatch(const QString& query) {
  const QVariantList found = channelsMatching(query);
  if (found.size() != 1) return false;
  setChannelTarget(found.first().toMap().value("channelId").toString());
  return true;
}

// The draft keeps UTC and the form shows local time; an unset time comes out as an invalid
// `QDateTime`.
QDateTime ActivityCreateForm::startTime() const {
  return draft() && draft()->startTime ? draft()->startTime->toLocalTime() : QDateTime();
}

QDateTime ActivityCreateForm::endTime() const {
  return draft() && draft()->endTime ? draft()->endTime->toLocalTime() : QDateTime();
}

bool ActivityCreateForm::startLocked() const {
  return editing_ && editing_->status == models::ActivityStatus::ongoing;
}

void ActivityCreateForm::setLocalCover(const QString& file) {
  if (auto* n = notifier(); n && !editing_ && !file.isEmpty()) n->setLocalCoverFile(file);
}

bool ActivityCreateForm::canPublish() const { return draft() && !text(draft()->title).trimmed().isEmpty(); }

// False until the draft is loaded, so closing a form that is still loading asks nothing. A draft
// changed back to the snapshot's content counts as unchanged.
bool ActivityCreateForm::hasUnsavedChanges() const {
  const auto* d = draft();
  return ready_ && snapshot_ && d && snapshotText(*d) != snapshotText(*snapshot_);
}

// All date and clock setters end here, with invalid times dropped before the draft is touched. The
// value is local and is stored as UTC.
void ActivityCreateForm::setTime(bool start, const QDateTime& time) {
  auto* n = notifier();
  if (!n || !time.isValid()) return;
  if (start) {
    if (startLocked()) {
      // The refusal is wrapped as a business error so that it is shown through the same
      // `toastFailure` as a failed request.
      toastFailure(std::make_exception_ptr(dal::HttpBusinessError(l10n::tr().activityStartLocked(), -1)));
      return;
    }
    n->setStartTime(time.toUTC());
  } else {
    n->setEndTime(time.toUTC());
  }
}

// Replaces the date and keeps the clock time. With no start set the time part is invalid, and Qt
// then uses midnight.
void ActivityCreateForm::setStartDate(const QDate& date) { setTime(true, QDateTime(date, startTime().time())); }

// Without a start there is no date to combine with; the resulting `QDateTime` is invalid and
// `setTime` ignores it.
void ActivityCreateForm::setStartClock(int hour, int minute) {
  setTime(true, QDateTime(startTime().date(), QTime(hour, minute)));
}

void ActivityCreateForm::setEndDate(const QDate& date) { setTime(false, QDateTime(date, endTime().time())); }

void ActivityCreateForm::setEndClock(int hour, int minute) {
  setTime(false, QDateTime(endTime().date(), QTime(hour, minute)));
}

QDate ActivityCreateForm::firstStartDate() const { return activityNow().toLocalTime().date(); }

QString ActivityCreateForm::timeText(const QDateTime& time) { return utils::DateTimeFormatter::ymdhm(time); }

QDateTime ActivityCreateForm::earliestStart() const { return activityNow().addSecs(300).toLocalTime(); }

QDate ActivityCreateForm::lastPickDate() const { return firstStartDate().addDays(kPickDays); }

// Works on a copy, so setting the owner does not alter the draft or make it look changed.
void ActivityCreateForm::preview() const {
  const auto* d = draft();
  auto* router = utils::rootRouter();
  if (!d || !router) return;
  ActivityModel copy = *d;
  models::ActivityOwnerUserModel owner;
  owner.userId = bl::loggedInUserId();
  copy.ownerUser = owner;
  routes::ActivityDetailRoute route;
  route.channelId = channelId();
  // `ActivityDetailState::rewatch` compares with this same literal to skip loading, so the two
  // must stay equal.
  route.activityId = d->activityId.empty() ? QStringLiteral("preview") : text(d->activityId);
  route.isPreview = true;
  route.extra = copy;
  router->pushLocation(route.location(), route.extraValue());
}

// `send` sets `busy_` before its first wait, so a second press while a request runs does nothing.
void ActivityCreateForm::publish() {
  if (!busy_ && canPublish()) send();
}

QCoro::Task<> ActivityCreateForm::send() {
  auto* n = notifier();
  if (!n) co_return;
  const std::weak_ptr<bool> alive = alive_;
  busy_ = true;
  emit changed();
  // Taken before the request, so the draft removed is the one this request was sent for even if
  // the form changes meanwhile.
  const std::string key = draftKey();
  const bool edit = editing_ && !editing_->activityId.empty();
  bool done = false;
  try {
    if (edit) {
      co_await n->updateEvent(editing_->activityId, channelId_);
    } else {
      co_await n->publishEvent(channelId_);
    }
    // The draft of this form has served its purpose.
    co_await writeDraft(key, std::nullopt);
    toastSuccess(edit ? l10n::tr().activityUpdated() : l10n::tr().activityPublished());
    done = true;
  } catch (...) {
    toastFailure(std::current_exception());
  }
  // The toasts above need no form and appear even when it was closed during the request;
  // everything below touches members.
  if (alive.expired()) co_return;
  busy_ = false;
  emit changed();
  if (done) emit finished();
}

QString ActivityCreateForm::requestClose() {
  if (hasUnsavedChanges()) return QStringLiteral("ask");
  emit finished();
  return QStringLiteral("closed");
}

// The form may be destroyed by whoever handles `finished`. That is fine for the write, because
// `storeDraft` has copied the draft and its key before it first waits.
void ActivityCreateForm::closeWith(bool retain) {
  storeDraft(retain);
  emit finished();
}

// Times, a file picked as cover and a chosen channel do not count: a draft with nothing but those
// is dropped on "retain". An offline draft with a blank title and the address "Park" is kept.
bool ActivityCreateForm::hasInput(const ActivityModel& d) {
  const auto blank = [](const std::string& s) { return text(s).trimmed().isEmpty(); };
  return !blank(d.title) || (d.description && !blank(*d.description)) || !blank(d.cover) ||
         (d.type != ActivityType::channel && !blank(d.target));
}

// Touches no member after its wait, so it needs no `alive_` check.
QCoro::Task<> ActivityCreateForm::storeDraft(bool keep) {
  const auto* d = draft();
  if (!d) co_return;
  const ActivityModel copy = *d;
  co_await writeDraft(draftKey(), keep && hasInput(copy) ? std::make_optional(copy.toJson().dump()) : std::nullopt);
}

QCoro::Task<> writeDraft(std::string key, std::optional<std::string> content) {
  auto* root = provider::Container::root();
  if (!root) co_return;
  // Held while it is written, so that the store is not let go half way.
  auto hold = root->listen(bl::draftProvider(key), [](const auto*, const auto&) {});
  // Failures are toasted and end here. A draft that cannot be removed therefore does not make
  // `send` report a published event as failed.
  try {
    auto& store = root->notifier(bl::draftProvider(key));
    if (content) {
      co_await store.upsert(*content);
    } else {
      co_await store.remove();
    }
  } catch (...) {
    toastFailure(std::current_exception());
  }
}

}  // namespace korvella::activity

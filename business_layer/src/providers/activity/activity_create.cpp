/*
 * Holds one activity draft, fills it with starting values, and turns it into the request that
 * creates or edits an activity. The setters replace the state through the same copy-and-set step,
 * and both sending methods validate first, upload a picked cover next, and build the body last so
 * that it carries the uploaded address. Each wait may outlast the notifier, so the coroutines keep
 * a weak reference to `alive_` and test it before touching the state again. After a successful
 * request the provider entries that show the channel's activities are invalidated so that they
 * load again.
 */
#include "business_layer/src/providers/activity/activity_create.h"

#include <QtCore/QUrl>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/activity/activity_list.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/event_calendar_exposed.h"
#include "business_layer/src/storage/file_uploader.h"
#include "data_access_layer/src/api/event_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierProvider<ActivityCreate> activityCreateProvider{"activityCreateProvider"};

namespace {
constexpr int64_t kDefaultLengthSecs = 172800;  // 48 hours

QString trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }

// Milliseconds are cut to whole seconds, so 1700000000999 becomes 1700000000; an absent time
// becomes 0.
int64_t wholeSeconds(const std::optional<QDateTime>& t) { return t ? t->toMSecsSinceEpoch() / 1000 : 0; }
}  // namespace

QDateTime defaultStartTime(const QDateTime& time) { return time.addSecs(300); }

bool isValidLink(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

// Returns a reference to one function shared by every draft, so assigning to the result replaces
// the clock for all of them until it is assigned again.
std::function<QDateTime()>& ActivityCreate::clock() {
  static std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
  return now;
}

// With the clock at 10:00 the draft starts at 10:05 and ends at 10:05 two days later. The title
// and target are not filled in here, so `validate` refuses a draft that nobody has edited.
ActivityModel ActivityCreate::build(provider::Ref&) {
  ActivityModel draft;
  draft.startTime = defaultStartTime(clock()());
  draft.endTime = draft.startTime->addSecs(kDefaultLengthSecs);
  draft.type = ActivityType::offline;
  draft.status = models::ActivityStatus::notStarted;
  return draft;
}

void ActivityCreate::setTitle(std::string title) { change({.title = std::move(title)}); }
void ActivityCreate::setDescription(std::string description) { change({.description = std::move(description)}); }
void ActivityCreate::setTarget(std::string target) { change({.target = std::move(target)}); }
void ActivityCreate::setLocationType(ActivityType type) { change({.type = type}); }
void ActivityCreate::setLocalCoverFile(std::optional<QString> file) { change({.localCoverFile = std::move(file)}); }

void ActivityCreate::setStartTime(QDateTime start) {
  const auto& end = state().endTime;
  // An end that is still later than the new start stays where it is, so moving the start changes
  // the length of the activity rather than shifting it.
  if (!end || *end < start) {
    // Both times go into one change, so no state is set in which the start lies past the end.
    change({.endTime = start.addSecs(kDefaultLengthSecs), .startTime = start});
  } else {
    change({.startTime = start});
  }
}

void ActivityCreate::setEndTime(QDateTime end) {
  // Without a start the current time stands in for it, but only for this comparison; the start
  // itself stays unset.
  const QDateTime start = state().startTime.value_or(clock()());
  change({.endTime = end < start ? start.addSecs(3600) : end});
}

std::optional<QString> ActivityCreate::validate(bool allowPastStartTime) {
  const ActivityModel& d = state();
  const auto& tr = l10n::tr();
  if (trimmed(d.title).isEmpty()) return tr.activityTitleRequired();
  // This has to come before the comparisons below, which dereference both times.
  if (!d.startTime || !d.endTime) return tr.activityTimeInvalid();
  // The start must be strictly later than now. The default start therefore passes for five minutes
  // after the draft is built, and is refused once the clock reaches it.
  if (!allowPastStartTime && !(*d.startTime > clock()())) return tr.activityTimeInvalid();
  if (!(*d.endTime > *d.startTime)) return tr.activityTimeInvalid();
  const QString target = trimmed(d.target);
  switch (d.type) {
    case ActivityType::link:
      if (target.isEmpty() || !isValidLink(target)) return tr.activityLinkInvalid();
      break;
    case ActivityType::channel:
      // The target has to be the id of a channel that `channelsProvider` holds at this moment; a
      // text that finds none gets the same message as an empty one.
      if (target.isEmpty() || !ref().read(channelsProvider).find(target.toStdString()))
        return tr.activityChannelRequired();
      break;
    case ActivityType::offline:
      if (target.isEmpty()) return tr.activityAddressRequired();
      break;
  }
  return std::nullopt;
}

models::ActivityCreatBody ActivityCreate::body(const std::string& channelId) const {
  const ActivityModel& d = state();
  models::ActivityCreatBody b;
  b.cover = d.cover;
  // The description is trimmed before the test, so one made only of spaces counts as absent and
  // leaves the body's field unset.
  const QString description = d.description ? QString::fromStdString(*d.description).trimmed() : QString();
  if (!description.isEmpty()) b.description = description.toStdString();
  b.endTime = wholeSeconds(d.endTime);
  b.startTime = wholeSeconds(d.startTime);
  std::string target = trimmed(d.target).toStdString();
  if (d.type == ActivityType::channel && target.empty()) target = channelId;
  b.target = target;
  b.title = trimmed(d.title).toStdString();
  b.type = models::activityTypeCode(d.type);
  return b;
}

QCoro::Task<> ActivityCreate::uploadCover() {
  // The path is copied out because the state may be replaced while the upload is running.
  const std::optional<QString> file = state().localCoverFile;
  if (!file) co_return;
  const std::weak_ptr<bool> alive = alive_;
  const QUrl address = co_await FileUploader::uploadXFile(PickedFile{*file, std::nullopt, std::nullopt},
                                                          UploadPath::banner);
  // The address is dropped if the draft was closed meanwhile; callers must check for that
  // themselves before they read the state.
  if (!alive.expired()) change({.cover = address.toString().toStdString()});
}

QCoro::Task<models::ActivityCreatResult> ActivityCreate::publishEvent(std::string channelId) {
  if (const auto problem = validate(false)) throw dal::HttpBusinessError(*problem, -1);
  const std::weak_ptr<bool> alive = alive_;
  if (!state().localCoverFile) {
    // With no picked file the cover is cleared, so an address already held by the draft is not
    // sent with a new activity. `updateEvent` skips this step and so keeps the existing cover.
    change({.cover = std::string()});
  } else {
    co_await uploadCover();
    // The body is read from the state, which is gone once the notifier is, so this raises an error
    // instead of sending anything.
    if (alive.expired()) throw std::runtime_error("the activity draft was closed");
  }
  const models::ActivityCreatResult result =
      co_await dal::maybeError(api::EventApi(dal::dio()).activityCreat(channelId, body(channelId)));
  // By now the service has accepted the activity, so a closed draft only skips the invalidations
  // and the result is still returned.
  if (!alive.expired()) {
    ref().invalidate(activityListProvider({channelId, models::ActivityTabType::recent}));
    ref().invalidate(eventCalendarExposedProvider(channelId));
  }
  co_return result;
}

QCoro::Task<ActivityModel> ActivityCreate::updateEvent(std::string activityId, std::string channelId) {
  // A past start is allowed here, so an activity that has already begun can still be edited; the
  // end must still follow the start.
  if (const auto problem = validate(true)) throw dal::HttpBusinessError(*problem, -1);
  const std::weak_ptr<bool> alive = alive_;
  co_await uploadCover();
  if (alive.expired()) throw std::runtime_error("the activity draft was closed");
  const ActivityModel stored =
      co_await dal::maybeError(api::EventApi(dal::dio()).editActivity(channelId, activityId, body(channelId)));
  if (alive.expired()) co_return stored;
  // The service's answer replaces the draft, so later edits start from what was stored and not
  // from what was typed.
  setState(stored);
  ref().invalidate(activityListProvider({channelId, models::ActivityTabType::recent}));
  ref().invalidate(activityListProvider({channelId, models::ActivityTabType::recommend}));
  ref().invalidate(eventCalendarExposedProvider(channelId));
  co_return stored;
}

QCoro::Task<ActivityModel> ActivityCreate::resolveInitialState(std::string draftKey,
                                                               std::optional<ActivityModel> editing) {
  // An activity being edited wins before any saved draft is looked up, so a draft under the same
  // key cannot overwrite it.
  if (editing) {
    setState(*editing);
    co_return *editing;
  }
  const std::weak_ptr<bool> alive = alive_;
  try {
    const std::optional<DraftRow> row = co_await provider::futureOf(ref().container(), draftProvider(draftKey));
    if (alive.expired()) co_return ActivityModel{};
    if (const auto content = draftContentMap(row)) {
      ActivityModel saved = ActivityModel::fromJson(*content);
      setState(saved);
      co_return saved;
    }
  } catch (const std::exception& e) {
    log::warning(std::string("d-aze activity draft ignored: ") + e.what());
  }
  // Needed again because a failed read jumps past the check inside the `try`, and `state()` must
  // not be read after the notifier has gone.
  if (alive.expired()) co_return ActivityModel{};
  co_return state();
}

}  // namespace korvella::bl

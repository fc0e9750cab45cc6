/*
 * Backs the notification settings of a community and of a single channel, and the list of channels
 * with settings of their own. Both forms share the mute and level of MuteLevelForm: a setter
 * changes the field, emits formChanged() and calls fieldChanged(), where the form decides what to
 * store. Values come from the preference providers through load() and go back through coroutines
 * wrapped in storeFailure(), which turns an exception into text for the user. Timers set by
 * armAt() react to a mute running out, since time passing changes nothing in the store.
 */
#include "app/pages/community/preferences/notification_forms.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <chrono>
#include <exception>

#include <qcoro/qcorotask.h>

#include "app/pages/community/channel_list/src/community_channel_pages.h"
#include "app/pages/home/components/src/role_and_mute.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::app::community_notification {

namespace {

using namespace std::chrono;

// Mutes are judged against this one clock throughout, so that a start, an end and a comparison
// agree with each other.
QDateTime serverNow() { return models::SystemTime::instance().now(); }
// Follows the language of the app's texts rather than the system's, so that a formatted time fits
// the sentence around it.
QLocale appLocale() { return QLocale(l10n::tr().localeName()); }

// Fires just past the last second of a timed mute, when it reads as ended.
void armAt(QTimer& timer, const models::MutePrefs& mute, const QDateTime& now) {
  // Stopped first, so that a mute without an end, or one already over, leaves no earlier timer
  // running.
  timer.stop();
  if (!mute.endTime || !mute.isMuted(now)) return;
  // An end 10 seconds away gives 10000 - 1000 + 50, so the timer runs for 9050 ms.
  const qint64 left = now.msecsTo(*mute.endTime) - 1000 + 50;
  // A result below zero becomes 0 and fires at the next turn of the event loop. The upper bound of
  // one day also keeps the value within an int, which a mute of 30 days in milliseconds would
  // exceed.
  timer.start(int(std::clamp<qint64>(left, 0, 24LL * 3600 * 1000)));
}

void openChannelSettings(const QString& channelId) {
  if (auto* router = utils::rootRouter())
    router->pushLocation(routes::ChannelNotificationSettingsRoute{channelId}.location());
}

// Other types, such as voice channels, get neither an override row nor a subscription to their
// preferences.
bool canOverride(models::ChannelType type) {
  return type == models::ChannelType::category || type == models::ChannelType::text ||
         type == models::ChannelType::announcement;
}

}  // namespace

QString failureText(const std::exception& e) {
  // The service's own message is shown if it has one. Any other exception gives the general text,
  // and its details go to the log only.
  if (const auto* refused = dynamic_cast<const dal::HttpBusinessError*>(&e); refused && !refused->message.isEmpty())
    return refused->message;
  return l10n::tr().cnSaveFailed();
}

void toastFailure(const QString& text) {
  // The toast function may be unset, and then the message is dropped.
  if (bl::toastFunc()) bl::toastFunc()(text);
}

// Callers get the outcome as a value: an empty string for success, else the text to show. `what`
// is taken by value because it is used after the wait, when the caller's string may be gone.
QCoro::Task<QString> storeFailure(QCoro::Task<> store, std::string what) {
  try {
    // A task can be moved but not copied, hence the move; an exception thrown inside it comes out
    // at this line.
    co_await std::move(store);
  } catch (const std::exception& e) {
    log::warning(what + ": " + e.what());
    co_return failureText(e);
  }
  co_return QString();
}

MuteView muteView(const models::MutePrefs& mute, const QDateTime& now, const QLocale& locale) {
  MuteView v;
  v.running = mute.isMuted(now);
  // For a mute that is off or over, the other fields keep their defaults.
  if (!v.running) return v;
  v.endless = mute.duration && home::isInfiniteMuteDuration(*mute.duration);
  const auto options = home::muteDurationOptions();
  // Finds the option with the same duration. A duration that matches none leaves the index at its
  // default, so no option is marked.
  for (size_t i = 0; i < options.size(); ++i)
    if (mute.duration && options[i].duration == *mute.duration) v.durationIndex = int(i);
  v.durationText = home::muteDurationText(mute.duration).value_or(QString());
  // The end time is shown only beside a duration; without one, the closed text below says that the
  // mute lasts until it is turned off by hand.
  if (!v.durationText.isEmpty()) v.endTimeText = home::muteEndTimeText(mute.endTime, locale).value_or(QString());
  const auto& t = l10n::tr();
  v.closedText = v.durationText.isEmpty() ? t.muteUntilTurnedOn() : t.cnMuteFor(v.durationText);
  return v;
}

namespace {
// Ids from a location are taken only if they consist of digits: "701" is returned as it is, while
// "70a" and an empty text give an empty string.
QString digitsOnly(const QString& id) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  return digits.match(id).hasMatch() ? id : QString();
}
}  // namespace

QString locationOrCurrent(const QString& location) {
  if (!location.isEmpty()) return location;
  auto* router = utils::rootRouter();
  // Without a router the result is empty, and so are the ids read from it.
  return router ? router->currentLocation() : QString();
}

QString communityIdOfLocation(const QString& given) {
  const QString location = locationOrCurrent(given);
  // A location ending in "?community-id=700" gives "700"; a missing parameter gives an empty
  // string.
  return digitsOnly(QUrlQuery(QUrl(location)).queryItemValue(QStringLiteral("community-id"), QUrl::FullyDecoded));
}

QString channelIdOfLocation(const QString& given) {
  static const QString prefix = QStringLiteral("/notification/channel/");
  // path() leaves the query out, so "/notification/channel/701?from=list" gives "701". With
  // anything after the number, as in ".../701/edit", the rest is not all digits and the result is
  // empty.
  const QString path = QUrl(locationOrCurrent(given)).path();
  return path.startsWith(prefix) ? digitsOnly(path.mid(prefix.size())) : QString();
}

std::vector<OverrideRow> overrideRows(const std::vector<models::ChannelPtr>& channels,
                                      const std::function<models::UserChannelPrefs(const std::string&)>& prefsOf,
                                      const QDateTime& now) {
  // The rows keep the order of the channels given.
  std::vector<OverrideRow> out;
  for (const auto& c : channels) {
    if (!c || !canOverride(c->type)) continue;
    const auto prefs = prefsOf(c->channelId);
    const bool muted = prefs.mute && prefs.mute->isMuted(now);
    // A channel is listed for a running mute or a level of its own. One whose mute has ended and
    // which has no level drops out.
    if (!muted && !prefs.notification) continue;
    // The level is -1 when the channel is listed for its mute alone.
    OverrideRow row{QString::fromStdString(c->channelId), QString::fromStdString(c->name),
                    c->type == models::ChannelType::category, muted,
                    prefs.notification ? models::notificationSettingTypeValue(*prefs.notification) : -1, {}};
    // Set for running mutes with an end only; rebuild() takes its next wake-up from these times.
    if (muted && prefs.mute->endTime) row.muteEnds = prefs.mute->endTime;
    out.push_back(std::move(row));
  }
  return out;
}

// ---- the shared section

MuteView MuteLevelForm::view() const { return muteView(mute_, serverNow(), appLocale()); }

// The value of an option is its position in home::muteDurationOptions(), which is also what
// chooseDuration() takes and what muteView() reports as the current index.
QVariantList MuteLevelForm::durationOptions() const {
  QVariantList out;
  int i = 0;
  for (const auto& o : home::muteDurationOptions()) out.append(QVariantMap{{"label", o.label}, {"value", i++}});
  return out;
}

QVariantList MuteLevelForm::levelOptions() const {
  QVariantList out;
  // The same three levels that setLevel() accepts.
  for (int level : {0, 1, 2}) out.append(QVariantMap{{"title", levelName(level)}, {"value", level}});
  return out;
}

QString MuteLevelForm::levelName(int level) const {
  const auto type = models::notificationSettingTypeFromValue(level);
  // -1 stands for no level of its own and gives an empty name.
  return type && level >= 0 ? home::localizedName(*type) : QString();
}

// Does not call fieldChanged(), so values read from the store are not sent back to it.
void MuteLevelForm::load(models::MutePrefs mute, int level) {
  mute_ = std::move(mute);
  level_ = level;
  emit formChanged();
}

void MuteLevelForm::setMuted(bool on) {
  if (on == muted()) return;
  // Switching on starts with one hour, which chooseDuration() can then change; switching off
  // clears the duration and the end.
  mute_ = on ? home::mutePrefsFromDuration(hours(1), serverNow()) : models::MutePrefs{};
  emit formChanged();
  fieldChanged("mute");
}

void MuteLevelForm::chooseDuration(int index) {
  const auto options = home::muteDurationOptions();
  if (index < 0 || index >= int(options.size())) return;
  // The end is counted from now, so choosing the same duration again starts it afresh.
  mute_ = home::mutePrefsFromDuration(options[size_t(index)].duration, serverNow());
  emit formChanged();
  fieldChanged("mute");
}

void MuteLevelForm::setLevel(int level) {
  // Going back to no level (-1) is not possible here; in the channel form resetAll() does that.
  if (level < 0 || level > 2 || level == level_ || levelDisabled()) return;
  level_ = level;
  emit formChanged();
  fieldChanged("notification");
}

// ---- the community form

CommunityNotificationForm::CommunityNotificationForm(QObject* parent) : MuteLevelForm(parent) {
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, [this] {
    // The stored mute ended; a mute the user chose here since stays.
    if (mute_ == stored_) load({}, level_);
  });
}

void CommunityNotificationForm::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // Both watches end before new ones are made, so that a change in the former community cannot
  // reach the form.
  communityWatch_ = {};
  prefsWatch_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty()) {
    communityWatch_ = root->listen(bl::communityProvider(bl::CommunityKey{id.toStdString()}),
                                   [this](const auto*, const auto&) { reload(); });
    // The form keeps its values; only the expiry follows the stored mute.
    prefsWatch_ = root->listen(bl::userCommunityPrefsProvider(id.toStdString()), [this](const auto*, const auto& s) {
      // Other changes in the preferences arrive here too; the timer is set again only when the
      // mute itself is a different one.
      if (s.communityMute == stored_) return;
      stored_ = s.communityMute;
      armAt(expiry_, stored_, serverNow());
    });
  }
  reload();
}

void CommunityNotificationForm::reload() {
  auto* root = provider::Container::root();
  if (!root || communityId_.isEmpty()) return;
  const auto community = root->read(bl::communityProvider(bl::CommunityKey{communityId_.toStdString()}));
  communityName_ = community ? QString::fromStdString(community->name) : QString();
  const auto prefs = root->read(bl::userCommunityPrefsProvider(communityId_.toStdString()));
  // The stored mute is kept beside the form's own, so that the timer can tell whether the user has
  // chosen another since.
  stored_ = prefs.communityMute;
  // Both switches are set before load(), whose formChanged() makes the page read the fields again.
  suppressEveryone_ = prefs.suppressEveryone;
  suppressAllMentions_ = prefs.suppressAllMentions;
  load(prefs.communityMute, models::notificationSettingTypeValue(prefs.communityNotification));
  armAt(expiry_, stored_, serverNow());
  emit communityChanged();
}

void CommunityNotificationForm::setSuppressEveryone(bool on) {
  // An unchanged value ends here and so causes no store.
  if (on == suppressEveryone_) return;
  suppressEveryone_ = on;
  emit formChanged();
  fieldChanged("suppress_everyone");
}

void CommunityNotificationForm::setSuppressAllMentions(bool on) {
  if (on == suppressAllMentions_) return;
  suppressAllMentions_ = on;
  emit formChanged();
  fieldChanged("suppress_all_mentions");
}

// The complete form under the keys of the preferences. save() sends all of it and fieldChanged()
// picks a single key from it. A level below 0 is sent as 0.
Json CommunityNotificationForm::values() const {
  return Json{{"community_mute", mute_.toJson()},
              {"community_notification", level_ < 0 ? 0 : level_},
              {"suppress_everyone", suppressEveryone_},
              {"suppress_all_mentions", suppressAllMentions_}};
}

void CommunityNotificationForm::save() {
  // Ignored while an earlier save is running; store() lifts the mark when the answer is in, also
  // after a refusal.
  if (saving_ || communityId_.isEmpty()) return;
  saving_ = true;
  emit savingChanged();
  store(values());
}

QCoro::Task<> CommunityNotificationForm::store(Json values) {
  QPointer<CommunityNotificationForm> self(this);
  auto* root = provider::Container::root();
  const QString failure = co_await storeFailure(
      root->notifier(bl::userCommunityPrefsProvider(communityId_.toStdString())).userUpdate(std::move(values)),
      "community notification settings not saved");
  // The form can be destroyed while the service answers, so its members are used only past this
  // check.
  if (!self) co_return;
  saving_ = false;
  emit savingChanged();
  if (failure.isEmpty()) {
    emit saved();
    co_return;
  }
  // The form keeps what the user chose.
  toastFailure(failure);
  emit failed(failure);
}

void CommunityNotificationForm::fieldChanged(const char* key) {
  // Unless the form stores at once, the change stays in the fields until save().
  if (!storesAtOnce_ || communityId_.isEmpty()) return;
  const std::string_view k(key);
  // The shared fields go by short names and need their community key: "mute" becomes
  // "community_mute". The two switches already pass the full key.
  const std::string field = k == "mute" ? "community_mute" : k == "notification" ? "community_notification" : key;
  Json change = Json::object();
  // The update carries this one key, so other fields are not sent along with it.
  change[field] = values()[field];
  storeOne(std::move(change));
}

QCoro::Task<> CommunityNotificationForm::storeOne(Json change) {
  QPointer<CommunityNotificationForm> self(this);
  auto* root = provider::Container::root();
  if (!root) co_return;
  const QString failure = co_await storeFailure(
      root->notifier(bl::userCommunityPrefsProvider(communityId_.toStdString())).userUpdate(std::move(change)),
      "community notification setting not saved");
  // After a success nothing is left to do, since the field has shown the new value from the start.
  if (!self || failure.isEmpty()) co_return;
  // The preferences have put the stored value back; the fields show it again.
  reload();
  toastFailure(failure);
  emit failed(failure);
}

// ---- the channel form

ChannelNotificationForm::ChannelNotificationForm(QObject* parent) : MuteLevelForm(parent) {
  expiry_.setSingleShot(true);
  communityExpiry_.setSingleShot(true);
  // The mute itself is kept when its time is up. view() compares it with the current time, so
  // reading it again is enough to show it as over.
  connect(&expiry_, &QTimer::timeout, this, &MuteLevelForm::formChanged);
  connect(&communityExpiry_, &QTimer::timeout, this, &ChannelNotificationForm::readCommunity);
}

void ChannelNotificationForm::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  channelsWatch_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    channelsWatch_ = root->listen(bl::channelsProvider, [this](const auto*, const auto&) { watchChannel(); });
  // Finds the channel and its community at once; the listener above covers a channel that is added
  // or changed later.
  watchChannel();
  // The channel's own preferences are read here and again after a refused store; they are not
  // watched.
  readStored();
}

void ChannelNotificationForm::watchChannel() {
  auto* root = provider::Container::root();
  const models::ChannelPtr* found = root ? root->read(bl::channelsProvider).find(channelId_.toStdString()) : nullptr;
  // Null when the channel is not in the store, which also ends the watch on its community below.
  channel_ = found ? *found : nullptr;
  const std::string community = channel_ ? channel_->communityId : std::string();
  // The channel list can change without this channel moving, so the subscription is replaced only
  // when the community is a different one.
  if (community != watchedCommunity_) {
    watchedCommunity_ = community;
    communityWatch_ = {};
    if (root && !community.empty())
      communityWatch_ = root->listen(bl::userCommunityPrefsProvider(community),
                                     [this](const auto*, const auto&) { readCommunity(); });
  }
  readCommunity();
  emit channelChanged();
}

void ChannelNotificationForm::readCommunity() {
  auto* root = provider::Container::root();
  models::MutePrefs mute;
  if (root && !watchedCommunity_.empty()) mute = root->read(bl::userCommunityPrefsProvider(watchedCommunity_)).communityMute;
  communityMuted_ = mute.isMuted(serverNow());
  // When the community's mute ends, the timer calls this method again, which then finds it over.
  armAt(communityExpiry_, mute, serverNow());
  emit formChanged();
}

void ChannelNotificationForm::readStored() {
  auto* root = provider::Container::root();
  models::UserChannelPrefs prefs;
  if (root && !channelId_.isEmpty()) prefs = root->read(bl::userChannelPrefsProvider(channelId_.toStdString()));
  // A channel without settings of its own loads as not muted with level -1.
  load(prefs.mute.value_or(models::MutePrefs{}),
       prefs.notification ? models::notificationSettingTypeValue(*prefs.notification) : -1);
  armAt(expiry_, mute_, serverNow());
}

// This form has no save step: each change is stored as it is made, and only the changed setting is
// sent.
void ChannelNotificationForm::fieldChanged(const char* key) {
  Json changes = Json::object();
  if (std::string_view(key) == "mute") {
    changes["mute"] = mute_.toJson();
    // A new mute has a new end, so the timer is set again; for a mute switched off this just stops
    // it.
    armAt(expiry_, mute_, serverNow());
  } else {
    changes["notification"] = level_ < 0 ? Json(nullptr) : Json(level_);
  }
  store(std::move(changes));
}

void ChannelNotificationForm::resetAll() {
  if (!canReset()) return;
  // The fields are cleared directly rather than through the setters, which would store each one
  // separately; here both go out in one update.
  level_ = -1;
  mute_ = {};
  expiry_.stop();
  emit formChanged();
  store(Json{{"notification", nullptr}, {"mute", nullptr}});
}

QCoro::Task<> ChannelNotificationForm::store(Json changes) {
  QPointer<ChannelNotificationForm> self(this);
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) co_return;
  const QString failure = co_await storeFailure(
      root->notifier(bl::userChannelPrefsProvider(channelId_.toStdString())).userUpdate(std::move(changes)),
      "channel notification setting not saved");
  // A success leaves the fields as they are, since they already show the new values.
  if (!self || failure.isEmpty()) co_return;
  // The preferences have put the stored value back; the fields show it again.
  readStored();
  toastFailure(failure);
  emit failed(failure);
}

// ---- the override rows

ChannelOverrideModel::ChannelOverrideModel(QObject* parent) : QAbstractListModel(parent) {
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, &ChannelOverrideModel::rebuild);
}

void ChannelOverrideModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  listWatch_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    listWatch_ = root->listen(bl::sortedFullCommunityChannelsProvider({id.toStdString(), true}),
                              [this](const auto*, const auto&) { watch(); });
  // Fills the list at once, or empties it when the id is empty.
  watch();
}

void ChannelOverrideModel::watch() {
  auto* root = provider::Container::root();
  channels_.clear();
  if (root && !communityId_.isEmpty())
    channels_ = root->read(bl::sortedFullCommunityChannelsProvider({communityId_.toStdString(), true}));
  // One subscription per channel, kept while the channel is listed.
  std::map<std::string, provider::Subscription> kept;
  for (const auto& c : channels_) {
    if (!c || !canOverride(c->type)) continue;
    auto it = prefsWatch_.find(c->channelId);
    if (it != prefsWatch_.end()) {
      kept.emplace(c->channelId, std::move(it->second));
    } else if (root) {
      kept.emplace(c->channelId, root->listen(bl::userChannelPrefsProvider(c->channelId),
                                              [this](const auto*, const auto&) { rebuild(); }));
    }
  }
  prefsWatch_ = std::move(kept);
  rebuild();
}

void ChannelOverrideModel::rebuild() {
  auto* root = provider::Container::root();
  // Read once, so that the rows and the timer below are judged at the same moment.
  const QDateTime now = serverNow();
  auto rows = overrideRows(
      channels_,
      [root](const std::string& id) {
        return root ? root->read(bl::userChannelPrefsProvider(id)) : models::UserChannelPrefs{};
      },
      now);
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
  emit countChanged();
  // If no row has an end, nothing may be left running from the rows before.
  expiry_.stop();
  // One timer serves the whole list. With mutes ending in 10 and 30 minutes it is set for the
  // first; the rebuild at that time sets it for the second.
  std::optional<QDateTime> next;
  for (const auto& r : rows_)
    if (r.muteEnds && (!next || *r.muteEnds < *next)) next = r.muteEnds;
  // armAt() expects a mute, so one is made around the nearest end, from which the wait is worked
  // out.
  if (next) armAt(expiry_, models::MutePrefs{seconds(1), next}, now);
}

QVariant ChannelOverrideModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& r = rows_[size_t(index.row())];
  switch (role) {
    case ChannelIdRole: return r.channelId;
    case NameRole: return r.name;
    case CategoryRole: return r.category;
    case TrailingRole: {
      // A running mute takes precedence over the level in the row's trailing text.
      if (r.muted) return l10n::tr().cnMuted();
      const auto type = models::notificationSettingTypeFromValue(r.level);
      return type ? home::localizedName(*type) : QString();
    }
    default: return {};
  }
}

void ChannelOverrideModel::openChannel(const QString& channelId) const { openChannelSettings(channelId); }

// Stores nothing by itself: choosing a channel opens its settings, and its row appears once it has
// a mute or level there, through the subscriptions made in watch().
void ChannelOverrideModel::addOverride() const {
  if (communityId_.isEmpty()) return;
  community_pages::openChannelList(communityId_.toStdString(), l10n::tr().channelListNewOverride(),
                                   [](const models::ChannelStruct& channel) {
                                     openChannelSettings(QString::fromStdString(channel.channelId));
                                   });
}

QHash<int, QByteArray> ChannelOverrideModel::roleNames() const {
  return {{ChannelIdRole, "channelId"}, {NameRole, "name"}, {CategoryRole, "category"}, {TrailingRole, "trailing"}};
}

}  // namespace korvella::app::community_notification

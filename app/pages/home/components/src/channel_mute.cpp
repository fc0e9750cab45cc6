/*
 * Turns a channel's preferences and its community's mute into plain values for QML, and writes the
 * user's choices back. Setting either id runs watch(), which replaces the subscriptions and ends
 * in refresh(). Preference changes and the ends_ timer lead to refresh() too, so the cached fields
 * are computed in that one place. mute(), unmute() and setLevel() go through update(), which
 * leaves those fields alone; they change when the preferences do.
 */
#include "app/pages/home/components/src/channel_mute.h"

#include <chrono>
#include <exception>

#include <qcoro/qcorotask.h>

#include "app/pages/home/components/src/role_and_mute.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::home {

namespace {
QDateTime serverNow() { return models::SystemTime::instance().now(); }

// update() drops the task returned here, so a failure has to be caught inside this coroutine or it
// would go unseen.
QCoro::Task<> sent(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (const std::exception& e) {
    // The local change has been put back by the preferences; the menu follows them.
    log::warning(std::string("channel notification setting not saved: ") + e.what());
  }
}
}  // namespace

ChannelMuteState::ChannelMuteState(QObject* parent) : QObject(parent) {
  ends_.setSingleShot(true);
  connect(&ends_, &QTimer::timeout, this, &ChannelMuteState::refresh);
}

void ChannelMuteState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit idsChanged();
  watch();
}

void ChannelMuteState::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit idsChanged();
  watch();
}

void ChannelMuteState::watch() {
  // Both old subscriptions go first, so an emptied id leaves nothing listening for the previous
  // channel or community.
  channelWatch_ = {};
  communityWatch_ = {};
  auto* root = provider::Container::root();
  if (root && !channelId_.isEmpty())
    channelWatch_ = root->listen(bl::userChannelPrefsProvider(channelId_.toStdString()),
                                 [this](const auto*, const auto&) { refresh(); });
  if (root && !communityId_.isEmpty())
    communityWatch_ = root->listen(bl::userCommunityPrefsProvider(communityId_.toStdString()),
                                   [this](const auto*, const auto&) { refresh(); });
  // Reads the values for the new ids now instead of waiting for a preference to change.
  refresh();
}

// Without a container or a channel id, prefs keeps its defaults, which leave the channel without a
// mute end time to wait for.
void ChannelMuteState::refresh() {
  auto* root = provider::Container::root();
  models::UserChannelPrefs prefs;
  if (root && !channelId_.isEmpty()) prefs = root->read(bl::userChannelPrefsProvider(channelId_.toStdString()));
  // One instant serves the mute checks, the icon and the timer, so they cannot disagree around the
  // end of a mute.
  const QDateTime now = serverNow();
  channelMuted_ = prefs.mute && prefs.mute->isMuted(now);
  communityMuted_ = root && !communityId_.isEmpty() &&
                    root->read(bl::userCommunityPrefsProvider(communityId_.toStdString())).communityMute.isMuted(now);
  // channelMuted_ is true only if prefs.mute holds a value, so it must be tested before each
  // dereference from here on.
  mutedForever_ = channelMuted_ && prefs.mute->duration && isInfiniteMuteDuration(*prefs.mute->duration);
  mutedSeconds_ = channelMuted_ && prefs.mute->duration
                      ? std::chrono::duration_cast<std::chrono::seconds>(*prefs.mute->duration).count()
                      : 0;
  endTimeText_ = channelMuted_ && prefs.mute->endTime
                     ? muteEndTimeText(prefs.mute->endTime, QLocale(l10n::tr().localeName())).value_or(QString())
                     : QString();
  level_ = prefs.notification ? models::notificationSettingTypeValue(*prefs.notification) : -1;
  icon_ = notificationIcon(prefs, now);
  ends_.stop();
  if (channelMuted_ && prefs.mute->endTime) {
    // Past the last second of the mute, when it reads as ended.
    const qint64 left = now.msecsTo(*prefs.mute->endTime) - 1000 + 50;
    // With 10 s left the timer runs 10000 - 1000 + 50 = 9050 ms. The cap of a day keeps the value
    // within int; for a longer mute the timer fires early, and refresh() starts it again with what
    // is left.
    ends_.start(int(std::clamp<qint64>(left, 0, 24LL * 3600 * 1000)));
  }
  emit changed();
}

QVariantList ChannelMuteState::options() const {
  QVariantList out;
  for (const auto& o : muteDurationOptions())
    out.append(QVariantMap{{"label", o.label},
                           {"seconds", qint64(std::chrono::duration_cast<std::chrono::seconds>(o.duration).count())}});
  return out;
}

QString ChannelMuteState::levelName(int level) const {
  const auto type = models::notificationSettingTypeFromValue(level);
  return type ? localizedName(*type) : QString();
}

// Sends an object with just the one changed key, so setting the mute does not mention the level,
// and the other way round. Does nothing without a container or a channel id.
void ChannelMuteState::update(const char* key, Json value) {
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  Json changes = Json::object();
  changes[key] = std::move(value);
  sent(root->notifier(bl::userChannelPrefsProvider(channelId_.toStdString())).userUpdate(std::move(changes)));
}

void ChannelMuteState::mute(qint64 seconds) {
  update("mute", mutePrefsFromDuration(std::chrono::seconds(seconds), serverNow()).toJson());
}

// Writes a default mute record under the key, not null.
void ChannelMuteState::unmute() { update("mute", models::MutePrefs{}.toJson()); }

void ChannelMuteState::setLevel(int level) {
  const auto type = models::notificationSettingTypeFromValue(level);
  // A level of -1 or an unknown code becomes JSON null, which stands for having no level of the
  // channel's own.
  update("notification", type && level >= 0 ? Json(models::notificationSettingTypeValue(*type)) : Json(nullptr));
}

}  // namespace korvella::home

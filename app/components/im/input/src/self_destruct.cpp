/*
 * Converts the burn timer between its enum value, its length and its labels, and keeps a channel's
 * current timer ready for display. setChannelId() subscribes to the channel's conversation; a
 * notification runs read(), which derives the encrypted flag and the timer and emits changed()
 * when either differs. choose() goes the other way and hands the picked seconds to the
 * conversations' notifier. Without a root container, read() falls back to unencrypted with no
 * timer, and choose() does nothing.
 */
#include "app/components/im/input/src/self_destruct.h"

#include <QtCore/QVariantMap>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/dms.h"

namespace korvella::im {

std::chrono::seconds durationOf(SelfDestructDuration value) {
  using std::chrono::seconds;
  switch (value) {
    case SelfDestructDuration::none:
      return seconds(0);
    case SelfDestructDuration::thirtySeconds:
      return seconds(30);
    case SelfDestructDuration::oneMinute:
      return seconds(60);
    case SelfDestructDuration::fiveMinutes:
      return seconds(300);
    case SelfDestructDuration::fifteenMinutes:
      return seconds(900);
    case SelfDestructDuration::oneHour:
      return seconds(3600);
    case SelfDestructDuration::oneDay:
      return seconds(86400);
  }
  // Reached only by a number cast to the enum that matches none of its values; it counts as no
  // timer.
  return seconds(0);
}

SelfDestructDuration fromDuration(std::optional<std::chrono::microseconds> duration) {
  if (!duration) return SelfDestructDuration::none;
  // Only exact lengths match: 300000000 microseconds equal the 300 seconds of fiveMinutes, while
  // 45 seconds match nothing and end as none.
  for (const auto value : kSelfDestructDurations)
    if (std::chrono::microseconds(durationOf(value)) == *duration) return value;
  return SelfDestructDuration::none;
}

QString shortLabel(SelfDestructDuration value) {
  switch (value) {
    case SelfDestructDuration::none:
      return {};
    case SelfDestructDuration::thirtySeconds:
      return QStringLiteral("30S");
    case SelfDestructDuration::oneMinute:
      return QStringLiteral("1M");
    case SelfDestructDuration::fiveMinutes:
      return QStringLiteral("5M");
    case SelfDestructDuration::fifteenMinutes:
      return QStringLiteral("15M");
    case SelfDestructDuration::oneHour:
      return QStringLiteral("1H");
    case SelfDestructDuration::oneDay:
      return QStringLiteral("1D");
  }
  return {};
}

QString longLabel(int64_t seconds) { return l10n::tr().selfDestructBurnBySeconds(QString::number(seconds)); }

void SelfDestructDurationState::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  // Replaces the old channel's subscription first, so an empty id or a missing container does not
  // leave the previous one in place.
  subscription_ = {};
  if (auto* c = provider::Container::root(); c && !id.isEmpty())
    subscription_ = c->listen(bl::dmProvider(id.toStdString()), [this](const auto*, const auto&) { read(); });
  // Fills the state for the new channel before channelIdChanged goes out.
  read();
  emit channelIdChanged();
}

void SelfDestructDurationState::read() {
  auto* c = provider::Container::root();
  std::optional<models::DmChannelStruct> dm;
  if (c && !channelId_.isEmpty()) dm = c->read(bl::dmProvider(channelId_.toStdString()));
  const bool encrypted = dm && dm->security.has_value();
  const auto value = fromDuration(encrypted ? dm->security->destructDuration : std::nullopt);
  if (encrypted == encrypted_ && value == value_) return;
  encrypted_ = encrypted;
  value_ = value;
  emit changed();
}

QVariantList SelfDestructDurationState::options() const {
  QVariantList out;
  for (const auto value : kSelfDestructDurations) {
    const int s = int(durationOf(value).count());
    out.append(QVariantMap{{QStringLiteral("seconds"), s},
                           {QStringLiteral("label"), longLabel(s)},
                           {QStringLiteral("checked"), value == value_}});
  }
  return out;
}

void SelfDestructDurationState::choose(int seconds) {
  auto* c = provider::Container::root();
  if (!c || channelId_.isEmpty()) return;
  // value_ is left alone here; only read() changes it.
  c->notifier(bl::dmsProvider).setSelfDestructDuration(channelId_.toStdString(), std::chrono::seconds(seconds), true);
}

}  // namespace korvella::im

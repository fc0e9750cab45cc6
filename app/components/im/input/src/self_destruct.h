// The burn (self-destruct) timer of an encrypted conversation as the
// composer's button shows it, and the durations it offers.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <chrono>
#include <cstdint>
#include <optional>

#include "provider/src/provider.h"

namespace korvella::im {

enum class SelfDestructDuration { none, thirtySeconds, oneMinute, fiveMinutes, fifteenMinutes, oneHour, oneDay };

inline constexpr SelfDestructDuration kSelfDestructDurations[] = {
    SelfDestructDuration::none,        SelfDestructDuration::thirtySeconds,  SelfDestructDuration::oneMinute,
    SelfDestructDuration::fiveMinutes, SelfDestructDuration::fifteenMinutes, SelfDestructDuration::oneHour,
    SelfDestructDuration::oneDay};

std::chrono::seconds durationOf(SelfDestructDuration value);
// The value of that duration; none for no duration or one the table lacks.
SelfDestructDuration fromDuration(std::optional<std::chrono::microseconds> duration);
// "30S", "1M", ...; empty for none (the button shows the burn icon).
QString shortLabel(SelfDestructDuration value);
// "Burn after 5 minutes" and so on, chosen by the whole seconds; anything else is "Do not burn messages".
QString longLabel(int64_t seconds);

class SelfDestructDurationState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged)
  // The conversation carries security information (it is encrypted).
  Q_PROPERTY(bool encrypted READ encrypted NOTIFY changed)
  Q_PROPERTY(int seconds READ seconds NOTIFY changed)
  Q_PROPERTY(QString shortLabel READ label NOTIFY changed)

 public:
  explicit SelfDestructDurationState(QObject* parent = nullptr) : QObject(parent) {}

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool encrypted() const { return encrypted_; }
  int seconds() const { return int(durationOf(value_).count()); }
  QString label() const { return shortLabel(value_); }

  // [{seconds, label, checked}] in the table's order.
  Q_INVOKABLE QVariantList options() const;
  // Stores the choice and tells the service; the same value sends nothing.
  Q_INVOKABLE void choose(int seconds);

 signals:
  void channelIdChanged();
  void changed();

 private:
  void read();
  QString channelId_;
  bool encrypted_ = false;
  SelfDestructDuration value_ = SelfDestructDuration::none;
  provider::Subscription subscription_;
};

}  // namespace korvella::im

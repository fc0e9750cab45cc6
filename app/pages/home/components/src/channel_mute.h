// The state behind a channel header's bell: the channel's own mute and notification level, the community's
// mute, and the changes the menu makes. Changes are local at once and then sent as the channel's override.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include "data_access_layer/src/models/preference_records.h"
#include "provider/src/provider.h"

namespace korvella::home {

class ChannelMuteState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY idsChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY idsChanged FINAL)
  Q_PROPERTY(bool channelMuted READ channelMuted NOTIFY changed FINAL)
  Q_PROPERTY(bool anyMuted READ anyMuted NOTIFY changed FINAL)
  Q_PROPERTY(bool mutedForever READ mutedForever NOTIFY changed FINAL)
  Q_PROPERTY(QString endTimeText READ endTimeText NOTIFY changed FINAL)
  // The stored duration in seconds while the channel is muted, else 0.
  Q_PROPERTY(qint64 mutedSeconds READ mutedSeconds NOTIFY changed FINAL)
  // The channel's level code (0 all, 1 mentions, 2 nothing), -1 when it follows the community.
  Q_PROPERTY(int level READ level NOTIFY changed FINAL)
  Q_PROPERTY(int icon READ icon NOTIFY changed FINAL)
 public:
  explicit ChannelMuteState(QObject* parent = nullptr);
  QString channelId() const { return channelId_; }
  QString communityId() const { return communityId_; }
  void setChannelId(const QString& id);
  void setCommunityId(const QString& id);
  bool channelMuted() const { return channelMuted_; }
  bool anyMuted() const { return channelMuted_ || communityMuted_; }
  bool mutedForever() const { return mutedForever_; }
  QString endTimeText() const { return endTimeText_; }
  qint64 mutedSeconds() const { return mutedSeconds_; }
  int level() const { return level_; }
  int icon() const { return icon_; }

  // [{label, seconds}] in the menu's order.
  Q_INVOKABLE QVariantList options() const;
  Q_INVOKABLE QString levelName(int level) const;
  Q_INVOKABLE void mute(qint64 seconds);
  Q_INVOKABLE void unmute();
  // -1: follow the community's default.
  Q_INVOKABLE void setLevel(int level);

 signals:
  void idsChanged();
  void changed();

 private:
  void watch();
  void refresh();
  void update(const char* key, Json value);
  QString channelId_, communityId_;
  bool channelMuted_ = false, communityMuted_ = false, mutedForever_ = false;
  QString endTimeText_;
  qint64 mutedSeconds_ = 0;
  int level_ = -1;
  int icon_ = 0;
  provider::Subscription channelWatch_, communityWatch_;
  // A timed mute ends by itself.
  QTimer ends_;
};

}  // namespace korvella::home

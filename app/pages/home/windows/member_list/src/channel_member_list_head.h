// What a phone browser shows above a channel's member list: the quick actions, the introduction, the access row
// and, for a voice channel, whether a running screen share may be taken over.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

#include <memory>

namespace korvella::home {

class ChannelMemberListHead : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ChannelMemberListHeadState)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keysChanged FINAL)
  // [{key ("search", "notification", "pin", "settings"), label}]
  Q_PROPERTY(QVariantList actions READ actions NOTIFY changed FINAL)
  Q_PROPERTY(QString description READ description NOTIFY changed FINAL)
  // "" (nothing), "invite" or "manage".
  Q_PROPERTY(QString access READ access NOTIFY changed FINAL)
  // The signed-in user may invite into this channel, public or not.
  Q_PROPERTY(bool canInvite READ canInvite NOTIFY changed FINAL)
  Q_PROPERTY(bool voice READ voice NOTIFY changed FINAL)
  Q_PROPERTY(int channelType READ channelType NOTIFY changed FINAL)
  Q_PROPERTY(bool shareTakeoverShown READ shareTakeoverShown NOTIFY changed FINAL)
  Q_PROPERTY(bool shareTakeover READ shareTakeover NOTIFY changed FINAL)
 public:
  explicit ChannelMemberListHead(QObject* parent = nullptr);
  ~ChannelMemberListHead() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QVariantList actions() const { return actions_; }
  QString description() const { return description_; }
  QString access() const { return access_; }
  bool canInvite() const { return canInvite_; }
  bool voice() const { return voice_; }
  int channelType() const { return channelType_; }
  bool shareTakeoverShown() const { return shareTakeoverShown_; }
  bool shareTakeover() const { return shareTakeover_; }

  // Opens the quick action's screen; only an offered one.
  Q_INVOKABLE void run(const QString& key);
  // The access row: the invitation, or the channel's permissions.
  Q_INVOKABLE void openAccess();
  // The community's invitation into this channel, when the user may invite.
  Q_INVOKABLE void openInvite();
  Q_INVOKABLE void setShareTakeover(bool allow);
  // The app bar's back button: closes the window's page when it was opened as one, else asks for the home
  // pager's window (0 the index, 1 the chat).
  Q_INVOKABLE void back(bool shownAsPage);
  // The app bar's title: the composer lets go of the keyboard and the pager shows this window (2).
  Q_INVOKABLE void titleTapped();

 signals:
  void keysChanged();
  void changed();
  void windowRequested(int window);

 private:
  struct Links;
  void subscribe();
  void recompute();
  QString communityId_, channelId_;
  QVariantList actions_;
  QString description_, access_;
  int channelType_ = 0;
  bool canInvite_ = false, voice_ = false, shareTakeoverShown_ = false, shareTakeover_ = true;
  std::unique_ptr<Links> links_;
};

}  // namespace korvella::home

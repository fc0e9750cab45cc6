// The profile card of one user or bot in a context (community, channel, conversation): loads the user and the
// viewer's relation, decides the sections and runs the card's actions.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

namespace korvella::home {
class UserProfileController;
}

namespace korvella::user_info {

class UserInfoSheetController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(UserInfoSheetController)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keysChanged FINAL)
  // "loading", "failed" (no copy could be loaded) or "ready".
  Q_PROPERTY(QString state READ state NOTIFY changed FINAL)
  // {header: {firstRow, labelLine, usernameLine, username, more, editRemark, bot, official, blocked, avatar,
  //  badges [{icon, description}]}, introduction, sections: {botCommands, joined, divider, notes, operational,
  //  sharedInfo, accountDeleted, roles, editInformation}, notes, buttons: {message, calls, friend ("", "add",
  //  "processing"), friendEnabled}, roles [{id, name, color}]}
  Q_PROPERTY(QVariantMap card READ card NOTIFY changed FINAL)
 public:
  explicit UserInfoSheetController(QObject* parent = nullptr);
  ~UserInfoSheetController() override;

  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString state() const { return state_; }
  QVariantMap card() const { return card_; }

  Q_INVOKABLE void reload();
  Q_INVOKABLE void message();
  // A blocked-by-the-other caller gets a warning instead of a call.
  Q_INVOKABLE void call(bool video);
  Q_INVOKABLE void friendAction();
  Q_INVOKABLE bool friendActionRunning() const;
  // "Recommend To Friends": the user's invitation link into friends' conversations.
  Q_INVOKABLE void recommend();
  Q_INVOKABLE void addApp();
  Q_INVOKABLE void editInformation();
  // One's own picture on a phone: the avatar editor over the root route, the card closed; nothing without a
  // picture.
  Q_INVOKABLE void editAvatar();

 signals:
  void keysChanged();
  void changed();
  // The card's actions that leave it ask the host to close it.
  void closeRequested();

 private:
  struct Links;
  void subscribe();
  void recompute();
  QString userId_, communityId_, channelId_;
  QString state_ = QStringLiteral("loading");
  QVariantMap card_;
  std::unique_ptr<Links> links_;
  home::UserProfileController* profile_ = nullptr;
};

// The card's decisions that QML asks for outside a card.
class UserInfoRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // Whether a card may open for the user here; a card that may refetches the user's bot profile.
  Q_INVOKABLE static bool prepareOpen(const QString& userId, const QString& communityId, const QString& channelId);
  // Whether a click on the user's picture or name may open a card here (own cards always may).
  Q_INVOKABLE static bool available(const QString& userId, const QString& communityId, const QString& channelId);
  // The fold of a run of tags: measured widths in, {lines, overflows, visible} out.
  Q_INVOKABLE static QVariantMap fold(const QVariantList& widths, double available, double spacing, bool expanded);
  // The order after a drop of `moved` on `onto` ("" for the end).
  Q_INVOKABLE static QStringList moveBefore(const QStringList& order, const QString& moved, const QString& onto);
};

}  // namespace korvella::user_info

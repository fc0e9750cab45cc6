// The full profile dialog of a user or bot: its panel (names, status, actions, introduction, notes, roles) and
// the add-friend and message actions.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::provider {
class Container;
}

namespace korvella::home {

// The member's roles in the community, in the member record's order, as {id, name, color ("" when none)};
// unknown role ids are left out.
QVariantList memberRoles(provider::Container& root, const std::string& userId, const std::string& communityId);
// The community's circle: its first circle channel, "" without one.
QString circleChannelOf(provider::Container& root, const std::string& communityId);

// The two forms of the full profile: a person's (980 wide, with posts and collectibles) and a bot's panel
// alone (480 wide).
class UserProfileDialogKinds : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(UserProfileDialogType)
  QML_UNCREATABLE("only its values")
 public:
  enum Value { User, Bot };
  Q_ENUM(Value)
};

// Opens or creates the conversation with the user and shows it on the home screen.
QCoro::Task<> openDirectMessageWith(std::string userId);

class UserProfileController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(UserProfileController)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keysChanged FINAL)
  // "loading", "failed" or "ready".
  Q_PROPERTY(QString state READ state NOTIFY changed FINAL)
  // {name, username, avatar, bot, official, statusBlocked, statusDeleted, actions, addFriend ("", "add",
  //  "processing"), addFriendEnabled, messageEnabled, introduction (or ""), notes, roles [{name, color}],
  //  editInformation, blocked, circleId (the community's circle, or ""), addApp}
  Q_PROPERTY(QVariantMap panel READ panel NOTIFY changed FINAL)
 public:
  explicit UserProfileController(QObject* parent = nullptr);
  ~UserProfileController() override;

  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString state() const { return state_; }
  QVariantMap panel() const { return panel_; }

  Q_INVOKABLE void reload();
  // The dialog's tabs for the picked one ("posts" or "collection"): {postsOffered, shown}.
  Q_INVOKABLE QVariantMap tabs(const QString& selected) const;
  // "Add Friend": the verification page; "Processing": asks whether to cancel the sent request.
  Q_INVOKABLE void addFriend();
  // Whether an add-friend action for this user still runs (its page is open).
  Q_INVOKABLE bool addFriendRunning() const;
  Q_INVOKABLE void message();
  // A bot's "Add App": adds its app to the community the profile was opened in.
  Q_INVOKABLE void addApp();
  // One's own profile: the profile editing page.
  Q_INVOKABLE void editInformation();

 signals:
  void keysChanged();
  void changed();

 private:
  struct Links;
  void subscribe();
  void recompute();
  QString userId_, communityId_, channelId_;
  QString state_ = QStringLiteral("loading");
  QVariantMap panel_;
  std::unique_ptr<Links> links_;
};

}  // namespace korvella::home

// The two small forms of the friend pages: who may send friend requests (each switch stores the new value at once
// and sends it), and the verification dialog that every way of adding a friend ends in.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtQml/QJSValue>

#include <memory>

#include "provider/src/provider.h"

namespace korvella::app::friends {

class FriendRequestSettings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int value READ value NOTIFY changed FINAL)
  Q_PROPERTY(bool all READ all NOTIFY changed FINAL)
  Q_PROPERTY(bool friendsOfFriends READ friendsOfFriends NOTIFY changed FINAL)
  Q_PROPERTY(bool communityMembers READ communityMembers NOTIFY changed FINAL)

 public:
  explicit FriendRequestSettings(QObject* parent = nullptr);
  int value() const { return int(value_); }
  bool all() const { return (value_ & 1) != 0; }
  bool friendsOfFriends() const { return (value_ & 2) != 0; }
  bool communityMembers() const { return (value_ & 4) != 0; }
  // choice: 1 all, 2 friends of friends, 4 community members.
  Q_INVOKABLE void toggle(int choice, bool on);

 signals:
  void changed();

 private:
  int64_t value_ = 7;
  provider::Subscription sub_;
};

// The phone "Add Friend" page: the user's own invitation code once it loaded, and the other ways to add a friend.
class FriendAddPageState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Empty while the invitation is loading or failed: the page then shows nothing under its bar.
  Q_PROPERTY(QString code READ code NOTIFY changed FINAL)

 public:
  explicit FriendAddPageState(QObject* parent = nullptr);
  ~FriendAddPageState() override;
  QString code() const { return code_; }
  // The contact list when the permission is already granted (never asked here), else its introduction page.
  Q_INVOKABLE void addFromContacts();
  // The scanner in its link-handler mode, once the camera may be used.
  Q_INVOKABLE void scan();

 signals:
  void changed();

 private:
  QString code_;
  provider::Subscription sub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AddFriendVerification : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Read from the verification route on top when the page opens through it.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(QString targetName READ targetName NOTIFY changed FINAL)
  Q_PROPERTY(QString verification READ verification WRITE setVerification NOTIFY changed FINAL)
  Q_PROPERTY(QString remark READ remark WRITE setRemark NOTIFY changed FINAL)
  Q_PROPERTY(QString verificationError READ verificationError NOTIFY changed FINAL)
  Q_PROPERTY(QString remarkError READ remarkError NOTIFY changed FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

 public:
  explicit AddFriendVerification(QObject* parent = nullptr);
  ~AddFriendVerification() override;
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  QString userId() const { return userId_; }
  bool loaded() const { return loaded_; }
  QString targetName() const { return targetName_; }
  QString verification() const { return verification_; }
  void setVerification(const QString& text);
  QString remark() const { return remark_; }
  void setRemark(const QString& text);
  QString verificationError() const;
  QString remarkError() const;
  bool valid() const { return verificationError().isEmpty() && remarkError().isEmpty(); }
  bool busy() const { return busy_; }

  // Sets the target directly (tests, callers without a route).
  Q_INVOKABLE void open(const QString& userId, const QString& communityId, int from);
  // Sends the request; `done(ok)` once answered. Refused while the form is invalid.
  Q_INVOKABLE void send(const QJSValue& done);

 signals:
  void changed();

 private:
  void readTarget();
  QString pageKey_, userId_, communityId_, targetName_, verification_, remark_, initialRemark_;
  int from_ = 0;
  bool loaded_ = false, busy_ = false, remarkTouched_ = false, defaulted_ = false;
  provider::Subscription target_, self_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::friends

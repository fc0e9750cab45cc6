// What the profile edit page and the community nickname dialog bind to: the fields, whether anything
// differs from the start, and the save.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>

#include "app/pages/home/tabs/profile/src/profile_form.h"
#include "provider/src/provider.h"

namespace korvella::home::profile {

class EditProfileForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool ready READ ready NOTIFY changed FINAL)
  Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY changed FINAL)
  Q_PROPERTY(QString introduction READ introduction WRITE setIntroduction NOTIFY changed FINAL)
  Q_PROPERTY(QString username READ username NOTIFY changed FINAL)
  // The large name: the nickname as typed, or the user name while it is empty.
  Q_PROPERTY(QString shownName READ shownName NOTIFY changed FINAL)
  Q_PROPERTY(QString avatar READ avatar NOTIFY changed FINAL)
  Q_PROPERTY(QString bannerImage READ bannerImage NOTIFY changed FINAL)
  Q_PROPERTY(QColor bannerColor READ bannerColor NOTIFY changed FINAL)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
 public:
  explicit EditProfileForm(QObject* parent = nullptr);
  // Tests replace how picked files are uploaded.
  static Uploader& uploader();

  bool ready() const { return user_.has_value(); }
  QString nickname() const { return current_.nickname; }
  void setNickname(const QString& v);
  QString introduction() const { return current_.introduction; }
  void setIntroduction(const QString& v);
  QString username() const;
  QString shownName() const;
  QString avatar() const;
  QString bannerImage() const;
  QColor bannerColor() const;
  bool dirty() const { return !patchValues(initial_, current_).empty(); }
  bool saving() const { return saving_; }

  Q_INVOKABLE void chooseAvatar(const QString& file);
  Q_INVOKABLE void chooseBannerImage(const QString& file);
  Q_INVOKABLE void chooseBannerColor(const QColor& color);
  // Back: true when leaving loses nothing; otherwise the page asks first.
  Q_INVOKABLE bool canLeave() const { return !dirty(); }
  Q_INVOKABLE void save();
  // Back to the start values.
  Q_INVOKABLE void reset();

 signals:
  void changed();
  // Whether the form differs from its start, for the back button.
  void dataChanged(bool changed);
  void savingChanged();
  void saved();
  void saveFailed(const QString& message);

 private:
  QCoro::Task<> runSave();
  void takeUser(const std::optional<models::UserStruct>& user);
  std::optional<provider::Subscription> watch_;
  std::optional<models::UserStruct> user_;
  ProfileFields initial_, current_;
  bool saving_ = false;
};

class CommunityNicknameForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString nickname READ nickname WRITE setNickname NOTIFY changed FINAL)
  Q_PROPERTY(QString hint READ hint NOTIFY changed FINAL)
  Q_PROPERTY(QString username READ username NOTIFY changed FINAL)
  Q_PROPERTY(QString userId READ userId CONSTANT FINAL)
  Q_PROPERTY(bool dirty READ dirty NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
 public:
  QString userId() const;
  explicit CommunityNicknameForm(QObject* parent = nullptr);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString nickname() const { return nickname_; }
  void setNickname(const QString& v);
  QString hint() const { return hint_; }
  QString username() const { return username_; }
  bool dirty() const { return nickname_ != initial_; }
  bool saving() const { return saving_; }
  Q_INVOKABLE void save();
  // The community of the route on top, for the page opened at "/user_community_profile_page/<id>".
  Q_INVOKABLE static QString routeCommunityId();

 signals:
  void changed();
  void savingChanged();
  void saved();
  void saveFailed();

 private:
  QCoro::Task<> runSave();
  void readUser();
  std::optional<provider::Subscription> watch_;
  QString communityId_, nickname_, initial_, hint_, username_;
  bool saving_ = false;
};

}  // namespace korvella::home::profile

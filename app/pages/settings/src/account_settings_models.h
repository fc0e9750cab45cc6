// What the account settings screens bind to: the account rows and their
// binding flows, the password, username, phone and e-mail changes, the device
// manager and the deletion conditions.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <string>
#include <vector>

#include "data_access_layer/src/api/user_api.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::provider {
class Subscription;
}

namespace korvella::settings {

// Installs the desktop dialogs the account operations open.
void installAccountPorts();

// The account page's rows, redrawn on every change of the signed-in record.
class AccountSettingsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
  Q_PROPERTY(QString username READ username NOTIFY changed FINAL)
  Q_PROPERTY(QString displayName READ displayName NOTIFY changed FINAL)
  Q_PROPERTY(bool emailShown READ emailShown NOTIFY changed FINAL)
  Q_PROPERTY(QString emailText READ emailText NOTIFY changed FINAL)
  Q_PROPERTY(int emailIcon READ emailIcon NOTIFY changed FINAL)
  Q_PROPERTY(QString phoneText READ phoneText NOTIFY changed FINAL)
  Q_PROPERTY(QString googleText READ googleText NOTIFY changed FINAL)
  Q_PROPERTY(QString appleText READ appleText NOTIFY changed FINAL)
  Q_PROPERTY(QString facebookText READ facebookText NOTIFY changed FINAL)
 public:
  // The wire order of the sign-in methods.
  enum Method { Email, Phone, Username, Google, Apple, Facebook, X };
  Q_ENUM(Method)
  explicit AccountSettingsModel(QObject* parent = nullptr);
  ~AccountSettingsModel() override;

  bool signedIn() const;
  QString username() const;
  QString displayName() const;
  bool emailShown() const;
  QString emailText() const;
  int emailIcon() const;  // EmailRowIcon
  QString phoneText() const;
  QString googleText() const;
  QString appleText() const;
  QString facebookText() const;

  // The method's row was tapped.
  Q_INVOKABLE void tapMethod(int method);
  Q_INVOKABLE void open(const QString& location);

 signals:
  void changed();

 private:
  QString trailing(int method) const;
  // The signed-in user's store record, followed as well: the names come from it.
  void followUserRecord();
  std::size_t listener_ = 0;
  std::string followedUserId_;
  std::unique_ptr<provider::Subscription> userRecord_;
};

// Form rules of the change pages.
class AccountForms : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE static QString oldPasswordError(const QString& text);
  Q_INVOKABLE static QString newPasswordError(const QString& text);
  Q_INVOKABLE static QString usernameError(const QString& text);
  Q_INVOKABLE static QString phoneError(const QString& text, const QString& isoCode);
  Q_INVOKABLE static QString emailError(const QString& text);
  // The text without what the password fields refuse.
  Q_INVOKABLE static QString passwordFiltered(const QString& text);
  Q_INVOKABLE static QString usernameFiltered(const QString& text);
  // -1 none, 0 low, 1 medium, 2 strong.
  Q_INVOKABLE static int passwordStrength(const QString& text);
  // The country chosen in the phone row.
  Q_INVOKABLE static int selectedAreaCode();
  Q_INVOKABLE static QString selectedIsoCode();
};

// The password, username, phone and e-mail changes; the page's own arguments come from its route.
class AccountChange : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString phoneNumber READ phoneNumber CONSTANT FINAL)
  Q_PROPERTY(int areaCode READ areaCode CONSTANT FINAL)
  Q_PROPERTY(bool unbind READ unbind CONSTANT FINAL)
  Q_PROPERTY(QString userName READ userName CONSTANT FINAL)
  Q_PROPERTY(QString currentEmail READ currentEmail CONSTANT FINAL)
 public:
  explicit AccountChange(QObject* parent = nullptr);

  QString phoneNumber() const { return phone_; }
  int areaCode() const { return int(areaCode_); }
  bool unbind() const { return unbind_; }
  QString userName() const { return userName_; }
  QString currentEmail() const;

  Q_INVOKABLE korvella::design::Pending* changePassword(const QString& oldPassword, const QString& password);
  Q_INVOKABLE korvella::design::Pending* checkUsername(const QString& username);
  Q_INVOKABLE korvella::design::Pending* changeUsername(const QString& password);
  Q_INVOKABLE korvella::design::Pending* checkPhone(const QString& phone, int areaCode);
  Q_INVOKABLE korvella::design::Pending* sendPhoneCode();
  Q_INVOKABLE korvella::design::Pending* verifyPhone(const QString& code);
  Q_INVOKABLE korvella::design::Pending* sendEmailCode();
  Q_INVOKABLE korvella::design::Pending* verifyEmail(const QString& code);
  Q_INVOKABLE korvella::design::Pending* confirmEmail(const QString& email);
  // The new-address page over a verified address without a recent code check leads to the code page.
  Q_INVOKABLE bool leaveUnlessEmailChangeAllowed();
  Q_INVOKABLE void pushEmailVerify();

 private:
  QString phone_;
  int64_t areaCode_ = 0;
  bool unbind_ = false;
  QString userName_;
};

// The device manager: this device, the other devices and the removal.
class DeviceManagerModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  Q_PROPERTY(QString currentName READ currentName NOTIFY changed FINAL)
  Q_PROPERTY(QString currentModel READ currentModel NOTIFY changed FINAL)
  Q_PROPERTY(QString currentLastLogin READ currentLastLogin NOTIFY changed FINAL)
 public:
  enum Role { DeviceIdRole = Qt::UserRole + 1, NameRole, ModelRole, LastLoginRole };
  explicit DeviceManagerModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  bool loading() const { return loading_; }
  QString currentName() const;
  QString currentModel() const;
  QString currentLastLogin() const;

  Q_INVOKABLE void reload();
  // Checks the password and removes the device; fails with "password error" for a wrong password, or with
  // the check's message (shown as a toast) when it failed otherwise, sending nothing.
  Q_INVOKABLE korvella::design::Pending* remove(const QString& deviceId, const QString& password);
  // After the removal dialog closed with a removal.
  Q_INVOKABLE void removed();

 signals:
  void changed();

 private:
  QCoro::Task<> load();
  bool loading_ = true;
  std::optional<api::DeviceResult> current_;
  std::vector<api::DeviceResult> others_;
  QString localModel_;
};

// The deletion card: the two conditions, the application notice and the deletion itself.
class DeleteAccountModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isSafe READ isSafe NOTIFY changed FINAL)
  Q_PROPERTY(bool ownsNoCommunity READ ownsNoCommunity NOTIFY changed FINAL)
  Q_PROPERTY(bool hasApps READ hasApps NOTIFY changed FINAL)
  Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed FINAL)
 public:
  explicit DeleteAccountModel(QObject* parent = nullptr);

  bool isSafe() const { return status_.isSafe; }
  bool ownsNoCommunity() const { return status_.ownsNoCommunities; }
  bool hasApps() const { return hasApps_; }
  bool canDelete() const;

  Q_INVOKABLE void check();
  // Opens the community transfer page and checks again when it closes.
  Q_INVOKABLE void pendingCommunity();
  Q_INVOKABLE void openApplications();
  // Asks, deletes, signs out and goes to the sign-in page.
  Q_INVOKABLE korvella::design::Pending* confirmDeletion();

 signals:
  void changed();

 private:
  QCoro::Task<> checkStatus();
  QCoro::Task<> loadApps();
  api::AccountStatusStruct status_;
  bool hasApps_ = false;
};

}  // namespace korvella::settings

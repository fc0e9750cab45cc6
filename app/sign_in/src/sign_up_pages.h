// What the full-page sign-up, password reset and e-mail verification screens bind to. Each page
// reads its route's query once, when built; the shared sign-up body carries the wizard's data.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrlQuery>
#include <QtQml/qqml.h>

#include <memory>

#include "app/utils/password_reset.h"
#include "app/utils/sign_up_flow.h"
#include "business_layer/src/global_events/global_events.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::sign_in {

// The query of the page on top of the root router (the page being built).
QUrlQuery currentRouteQuery();
// "email", "phone" and "area-code" of a query; an area code that is no number is absent.
utils::ResetAccount resetAccountOf(const QUrlQuery& query);

// The outside provider's identity handed to the page on top, if its route carries one; else empty.
QVariantMap currentThirdParty();

// The sign-up start page: phone or e-mail, and "Next" once the account is free.
class SignUpPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool byEmail READ byEmail NOTIFY changed FINAL)
  Q_PROPERTY(QString phone MEMBER phone_ NOTIFY changed FINAL)
  Q_PROPERTY(QString email MEMBER email_ NOTIFY changed FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
 public:
  explicit SignUpPageModel(QObject* parent = nullptr);
  bool byEmail() const { return byEmail_; }
  QString errorText() const { return errorText_; }
  // "Register by email" / "Register by mobile phone": both texts stay.
  Q_INVOKABLE void switchStyle();
  Q_INVOKABLE korvella::design::Pending* submit();

 signals:
  void changed();

 private:
  bool byEmail_ = false;
  QString phone_, email_, errorText_;
};

// The account behind a code or reset page: the phone when given, else the e-mail.
class AccountPageBase : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString shownAccount READ shownAccount CONSTANT FINAL)
  Q_PROPERTY(bool phoneMode READ phoneMode CONSTANT FINAL)
  Q_PROPERTY(bool valid READ valid CONSTANT FINAL)
 public:
  explicit AccountPageBase(QObject* parent = nullptr);
  QString shownAccount() const { return utils::PasswordReset::shownAccount(account_); }
  bool phoneMode() const { return account_.phone && !account_.phone->isEmpty(); }
  // A page opened without any account cannot send anything.
  bool valid() const { return !utils::PasswordReset::account(account_).isEmpty(); }

 protected:
  utils::ResetAccount account_;
};

// The wizard's code step ("register" codes).
class RegisterVerifyModel : public AccountPageBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString code MEMBER code_ NOTIFY changed FINAL)
 public:
  explicit RegisterVerifyModel(QObject* parent = nullptr) : AccountPageBase(parent) {}
  Q_INVOKABLE korvella::design::Pending* sendCode();
  Q_INVOKABLE korvella::design::Pending* verify();

 signals:
  void changed();

 private:
  QString code_;
};

// The nickname step; "Skip" clears an earlier nickname.
class NicknameModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString nickname MEMBER nickname_ NOTIFY changed FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
 public:
  explicit NicknameModel(QObject* parent = nullptr);
  bool valid() const;
  Q_INVOKABLE void next();
  Q_INVOKABLE void skip();

 signals:
  void changed();

 private:
  QString nickname_;
};

// The forgotten-password code page ("reset_pwd" codes).
class ForgotPasswordPageModel : public AccountPageBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString code MEMBER code_ NOTIFY changed FINAL)
 public:
  explicit ForgotPasswordPageModel(QObject* parent = nullptr) : AccountPageBase(parent) {}
  Q_INVOKABLE korvella::design::Pending* sendCode();
  Q_INVOKABLE korvella::design::Pending* verify();

 signals:
  void changed();

 private:
  QString code_;
};

// The new password after an accepted code.
class ResetPasswordPageModel : public AccountPageBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed FINAL)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed FINAL)
  Q_PROPERTY(bool canModify READ canModify NOTIFY changed FINAL)
 public:
  explicit ResetPasswordPageModel(QObject* parent = nullptr);
  QString password() const { return password_; }
  void setPassword(const QString& v);
  QString passwordError() const { return passwordError_; }
  bool canModify() const { return !code_.isEmpty() && !password_.isEmpty() && passwordError_.isEmpty(); }
  Q_INVOKABLE korvella::design::Pending* modify();

 signals:
  void changed();

 private:
  QString code_, password_, passwordError_;
};

// Moves of the wizard's end and the reset's end, which replace the whole stack.
class SignUpSteps : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  explicit SignUpSteps(QObject* parent = nullptr) : QObject(parent) {}
  Q_INVOKABLE static void pushLogin();
  Q_INVOKABLE static void pushSignUp();
  Q_INVOKABLE static void resultNext();
  Q_INVOKABLE static void returnToLogin();
  Q_INVOKABLE static QVariantMap routeThirdParty() { return currentThirdParty(); }
};

// The pages of an outside identity linked to no account: link it to an existing account, or create one
// with only a username, which must be free.
class ThirdPartyModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY changed FINAL)
  Q_PROPERTY(QString usernameError READ usernameError NOTIFY changed FINAL)
  Q_PROPERTY(bool available READ available NOTIFY changed FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
 public:
  explicit ThirdPartyModel(QObject* parent = nullptr);
  ~ThirdPartyModel() override;
  QString username() const { return username_; }
  void setUsername(const QString& v);
  QString usernameError() const { return usernameError_; }
  bool available() const { return available_; }
  bool valid() const { return checkedFree_ && usernameError_.isEmpty(); }
  Q_INVOKABLE void bindExisting();
  Q_INVOKABLE void createDirectly();
  Q_INVOKABLE korvella::design::Pending* next();

 signals:
  void changed();

 private:
  QCoro::Task<> check(QString name);
  QVariantMap info_;
  QString username_, usernameError_;
  bool available_ = false, checkedFree_ = false;
  std::unique_ptr<utils::UsernameAvailability> availability_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "Need verification" and the wait for the link in the e-mail.
class VerifyEmailModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString email READ email NOTIFY changed FINAL)
  Q_PROPERTY(bool bindEmail READ bindEmail CONSTANT FINAL)
 public:
  explicit VerifyEmailModel(QObject* parent = nullptr);
  ~VerifyEmailModel() override;
  QString email() const;
  bool bindEmail() const { return bindEmail_; }
  // The first page's button: the e-mail, then the wait page.
  Q_INVOKABLE korvella::design::Pending* sendEmail();
  // The wait page's button: again at once, no countdown.
  Q_INVOKABLE korvella::design::Pending* resendEmail();
  Q_INVOKABLE static void bindNewEmail();
  Q_INVOKABLE static void signOut();
  // The wait page follows socket reconnects: a fresh record that says checked goes home.
  Q_INVOKABLE void waitForVerification();

 signals:
  void changed();

 private:
  bool bindEmail_ = false;
  GlobalEventSubscription ready_;
};

}  // namespace korvella::sign_in

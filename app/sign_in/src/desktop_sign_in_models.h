// What the desktop sign-in steps bind to: password reset (code page and new password page) and the
// registration pages, the avatar step and e-mail verification. Each reads its stack entry when built.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqml.h>

#include <memory>

#include <qcoro/qcorotask.h>

#include "app/utils/password_reset.h"
#include "kvl_design/src/components/button/pending.h"

namespace korvella::sign_in {

// The forgotten-password step: sends a reset code to the entry's account and checks six digits.
class ForgotPasswordModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString account READ account CONSTANT FINAL)
  Q_PROPERTY(QString shownAccount READ shownAccount CONSTANT FINAL)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY changed FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  Q_PROPERTY(bool canVerify READ canVerify NOTIFY changed FINAL)
 public:
  explicit ForgotPasswordModel(QObject* parent = nullptr);
  QString account() const { return utils::PasswordReset::account(account_); }
  QString shownAccount() const { return utils::PasswordReset::shownAccount(account_); }
  QString code() const { return code_; }
  // Every change clears the error.
  void setCode(const QString& code);
  QString errorText() const { return errorText_; }
  bool canVerify() const { return code_.size() == 6; }
  Q_INVOKABLE korvella::design::Pending* sendCode();
  Q_INVOKABLE korvella::design::Pending* verify();

 signals:
  void changed();

 private:
  utils::ResetAccount account_;
  QString code_, errorText_;
};

// The new-password step after an accepted code.
class ResetPasswordModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed FINAL)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed FINAL)
  // -1 while empty, else low, medium, strong.
  Q_PROPERTY(int strength READ strength NOTIFY changed FINAL)
  Q_PROPERTY(bool canModify READ canModify NOTIFY changed FINAL)
 public:
  explicit ResetPasswordModel(QObject* parent = nullptr);
  QString password() const { return password_; }
  void setPassword(const QString& password);
  QString passwordError() const { return passwordError_; }
  int strength() const { return strength_; }
  bool canModify() const { return passwordError_.isEmpty() && !password_.isEmpty(); }
  Q_INVOKABLE korvella::design::Pending* modify();

 signals:
  void changed();

 private:
  utils::ResetPasswordWebData data_;
  QString password_, passwordError_;
  int strength_ = -1;
};

// The account-details page of a registration: e-mail (only without a phone), nickname, username,
// password; "Next" creates the account.
class EmailRegisterModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasEmailField READ hasEmailField CONSTANT FINAL)
  Q_PROPERTY(QString email MEMBER email_ NOTIFY changed FINAL)
  Q_PROPERTY(QString nickname MEMBER nickname_ NOTIFY changed FINAL)
  Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY changed FINAL)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed FINAL)
  Q_PROPERTY(QString emailError MEMBER emailError_ NOTIFY changed FINAL)
  Q_PROPERTY(QString nicknameError MEMBER nicknameError_ NOTIFY changed FINAL)
  Q_PROPERTY(QString usernameError MEMBER usernameError_ NOTIFY changed FINAL)
  Q_PROPERTY(QString passwordError MEMBER passwordError_ NOTIFY changed FINAL)
  Q_PROPERTY(int strength READ strength NOTIFY changed FINAL)
 public:
  explicit EmailRegisterModel(QObject* parent = nullptr);
  bool hasEmailField() const { return hasEmailField_; }
  QString username() const { return username_; }
  void setUsername(const QString& v);
  QString password() const { return password_; }
  void setPassword(const QString& v);
  int strength() const { return strength_; }
  Q_INVOKABLE korvella::design::Pending* submit();
  // "Already have an account, Log in now": the pending sign-up stays.
  Q_INVOKABLE static void logIn();
  // "Register by mobile phone": a fresh sign-up.
  Q_INVOKABLE static void registerByPhone();

 signals:
  void changed();

 private:
  QCoro::Task<bool> validate();
  bool hasEmailField_ = true;
  QString email_, nickname_, username_, password_;
  QString emailError_, nicknameError_, usernameError_, passwordError_;
  int strength_ = -1;
};

// The phone step of a registration: the number and its SMS code.
class PhoneRegisterModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString phone MEMBER phone_ NOTIFY changed FINAL)
  Q_PROPERTY(QString code MEMBER code_ NOTIFY changed FINAL)
  Q_PROPERTY(QString phoneError MEMBER phoneError_ NOTIFY changed FINAL)
  Q_PROPERTY(QString codeError MEMBER codeError_ NOTIFY changed FINAL)
 public:
  explicit PhoneRegisterModel(QObject* parent = nullptr);
  Q_INVOKABLE korvella::design::Pending* sendCode();
  Q_INVOKABLE korvella::design::Pending* submit();
  Q_INVOKABLE static void logIn();
  Q_INVOKABLE static void registerByEmail();

 signals:
  void changed();

 private:
  bool phoneValid();
  QString phone_, code_, phoneError_, codeError_;
};

// The avatar step right after the account was created.
class AvatarStepModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList avatars READ avatars CONSTANT FINAL)
  Q_PROPERTY(QString selected MEMBER selected_ NOTIFY changed FINAL)
  Q_PROPERTY(QString pickedFile MEMBER pickedFile_ NOTIFY changed FINAL)
  // The full-page step goes home after saving; the desktop step leads an e-mail account to its verification.
  Q_PROPERTY(bool landscape MEMBER landscape_ NOTIFY changed FINAL)
 public:
  explicit AvatarStepModel(QObject* parent = nullptr);
  QStringList avatars() const;
  Q_INVOKABLE korvella::design::Pending* next();

 signals:
  void changed();

 private:
  QString selected_, pickedFile_;
  bool landscape_ = true;
};

// The last step of an e-mail registration: the e-mail goes out once; "I Got It" refreshes the account.
class EmailVerificationModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString email READ email CONSTANT FINAL)
 public:
  explicit EmailVerificationModel(QObject* parent = nullptr);
  QString email() const;
  Q_INVOKABLE void sendEmail();
  Q_INVOKABLE korvella::design::Pending* gotIt();
};

// The code cells' input rule: the digits of the text, at most `length`.
class CodeInputRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  explicit CodeInputRules(QObject* parent = nullptr) : QObject(parent) {}
  Q_INVOKABLE static QString digits(const QString& text, int length);
};

}  // namespace korvella::sign_in

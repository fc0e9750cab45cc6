// The birthday step of the sign-up wizard, the e-mail address change pages, and the blocking layer with the
// e-mail verification reminder of the portrait layout.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

#include <qcoro/qcorotask.h>

#include "kvl_design/src/components/button/pending.h"

namespace korvella::sign_in {

// The year, month and day wheels of the birth-date picker between two dates: a turn that leaves the range
// is brought back to its nearest end, and the day follows the month's length.
class BirthDateWheels {
 public:
  enum Column { year, month, day };
  BirthDateWheels(QDate earliest, QDate latest, QDate initial);
  int first(Column c) const;
  int last(Column c) const;
  int value(Column c) const;
  void select(Column c, int value);
  QDate date() const { return date_; }

 private:
  QDate clamp(int y, int m, int d) const;
  QDate earliest_, latest_, date_;
};

class BirthdayModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int ageLimit READ ageLimit NOTIFY changed FINAL)
  Q_PROPERTY(bool hasDate READ hasDate NOTIFY changed FINAL)
  Q_PROPERTY(QString dateText READ dateText NOTIFY changed FINAL)
  Q_PROPERTY(QDate latestDate READ latestDate NOTIFY changed FINAL)
  Q_PROPERTY(int wheelsRevision READ wheelsRevision NOTIFY wheelsChanged FINAL)
 public:
  explicit BirthdayModel(QObject* parent = nullptr);
  ~BirthdayModel() override;
  int ageLimit() const { return ageLimit_; }
  bool hasDate() const { return chosen_.isValid(); }
  // The chosen date in the language's numeric year-month-day form.
  QString dateText() const;
  QDate latestDate() const;
  int wheelsRevision() const { return revision_; }

  // The picker opens on the chosen date, else today (within the range).
  Q_INVOKABLE void openPicker();
  Q_INVOKABLE int first(int column) const;
  Q_INVOKABLE int count(int column) const;
  Q_INVOKABLE int selected(int column) const;
  Q_INVOKABLE void select(int column, int value);
  // "OK": the wheels' date becomes the chosen one.
  Q_INVOKABLE void confirmPicker();
  // "Create": the error toast without a date, else the account.
  Q_INVOKABLE korvella::design::Pending* create();

  // The clock the limit counts from; tests hold it still.
  static std::function<QDateTime()>& clock();

 signals:
  void changed();
  void wheelsChanged();

 private:
  QCoro::Task<> loadLimit();
  int ageLimit_;
  QDateTime chosen_;
  std::unique_ptr<BirthDateWheels> wheels_;
  int revision_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "Change email address": the new address, once no account uses it, goes to the password check.
class ChangeEmailModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString currentEmail READ currentEmail CONSTANT FINAL)
  Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed FINAL)
  Q_PROPERTY(QString emailError READ emailError NOTIFY changed FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
 public:
  explicit ChangeEmailModel(QObject* parent = nullptr);
  QString currentEmail() const { return currentEmail_; }
  QString email() const { return email_; }
  void setEmail(const QString& v);
  QString emailError() const { return emailError_; }
  bool valid() const { return !email_.isEmpty() && emailError_.isEmpty(); }
  Q_INVOKABLE korvella::design::Pending* confirmTheChange();

 signals:
  void changed();

 private:
  QString currentEmail_, email_, emailError_;
};

// "Verify your password": the address of the route's "new-email" replaces the account's after the check.
class ChangeEmailPasswordModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString newEmail READ newEmail CONSTANT FINAL)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed FINAL)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed FINAL)
  Q_PROPERTY(bool valid READ valid NOTIFY changed FINAL)
 public:
  explicit ChangeEmailPasswordModel(QObject* parent = nullptr);
  QString newEmail() const { return newEmail_; }
  QString password() const { return password_; }
  void setPassword(const QString& v);
  QString passwordError() const { return passwordError_; }
  bool valid() const { return !newEmail_.isEmpty() && !password_.isEmpty() && passwordError_.isEmpty(); }
  Q_INVOKABLE korvella::design::Pending* enter();

 signals:
  void changed();

 private:
  QString newEmail_, password_, passwordError_;
};

// The transparent layer over the whole window that turns the next tap into the reminder: the e-mail
// verification reminder, the address-change reminder, or both. One at a time.
class EmailReminderLayer : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)
 public:
  static EmailReminderLayer* instance();
  static EmailReminderLayer* create(QQmlEngine*, QJSEngine*);
  bool shown() const { return shown_; }
  // showEmailValidationRequiredDialog: a layer already up takes the new flags too.
  static void show(bool forEmailVerify, bool forIpChange);
  static void hide();
  // The tap: the layer goes, then the reminders it was put up for.
  Q_INVOKABLE void tapped();

  // The reminder dialog: "Tips" and the reminder text, Cancel and OK, not dismissed by the barrier. OK on the
  // desktop shows the window's strip; elsewhere it opens "Need verification", and closing that page while the
  // address is still unchecked brings the layer back. Cancel (or no answer) brings the layer back.
  static QCoro::Task<> showEmailVerificationReminder();

 signals:
  void shownChanged();

 private:
  explicit EmailReminderLayer(QObject* parent = nullptr);
  bool shown_ = false;
  bool forEmailVerify_ = false;
  bool forIpChange_ = false;
};

// The home start's check of an address-change account: on the desktop layout the desktop sign-in's step; else
// the verification page, and closing it while still unchecked puts up the blocking layer for the reminder.
QCoro::Task<> openIpChangeVerification();

// What the home start's check and HomePageNeedEmailVerifyEvent ask for: the window's strip on the desktop
// layout, the blocking layer in a mobile browser.
void askForEmailVerification();

}  // namespace korvella::sign_in

// The state behind the shared input widgets: the code countdown, the keyboard area, the country list, the
// date-time wheels, and the text and copy helpers their views call.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/utils/format/date_time_wheels.h"
#include "app/utils/sign_in_countries.h"

namespace korvella::components {

// "Send Code", then the seconds left from `seconds` down to 0, then "Resend". A countdown starts only after a
// successful request; a second one during a countdown restarts the ticking but not the seconds.
class VerificationCodeCountdownState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY changed FINAL)
  Q_PROPERTY(int secondsRemaining READ secondsRemaining NOTIFY changed FINAL)
  Q_PROPERTY(bool isCounting READ isCounting NOTIFY changed FINAL)
  Q_PROPERTY(int sendCount READ sendCount NOTIFY changed FINAL)
  Q_PROPERTY(QString label READ label NOTIFY changed FINAL)
  // Tests tick by hand instead of once a second.
  Q_PROPERTY(bool manualTicks READ manualTicks WRITE setManualTicks NOTIFY changed FINAL)
 public:
  explicit VerificationCodeCountdownState(QObject* parent = nullptr);
  int seconds() const { return seconds_; }
  void setSeconds(int seconds);
  int secondsRemaining() const { return secondsRemaining_; }
  bool isCounting() const { return isCounting_; }
  int sendCount() const { return sendCount_; }
  QString label() const;
  bool manualTicks() const { return manualTicks_; }
  void setManualTicks(bool manual);

  Q_INVOKABLE void startCountdownTimer();
  Q_INVOKABLE void resetCountdownTimer();
  // One second of the running timer (the periodic timer calls it; tests too).
  Q_INVOKABLE void tick();
  // Whether a timer is running (the manual one included).
  Q_INVOKABLE bool timerRunning() const { return running_; }

 signals:
  void changed();

 private:
  int seconds_ = 60;
  int secondsRemaining_ = 60;
  bool isCounting_ = false;
  int sendCount_ = 0;
  bool manualTicks_ = false;
  bool running_ = false;
  QTimer timer_;
};

// The area under an input toolbar that stands in for the software keyboard. The desktop has no software
// keyboard, so its visibility source never reports one; reportKeyboard feeds it (tests, and a platform that has).
class KeyboardInsetState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool reserveSpace READ reserveSpace WRITE setReserveSpace NOTIFY changed FINAL)
  Q_PROPERTY(double keyboardHeight READ keyboardHeight NOTIFY changed FINAL)
  Q_PROPERTY(bool keyboardVisible READ keyboardVisible NOTIFY changed FINAL)
  Q_PROPERTY(double inset READ inset NOTIFY changed FINAL)
  Q_PROPERTY(double safeBottom READ safeBottom WRITE setSafeBottom NOTIFY changed FINAL)
  Q_PROPERTY(double areaHeight READ areaHeight NOTIFY changed FINAL)
 public:
  explicit KeyboardInsetState(QObject* parent = nullptr);
  bool reserveSpace() const { return reserveSpace_; }
  void setReserveSpace(bool reserve);
  double keyboardHeight() const { return keyboardHeight_; }
  bool keyboardVisible() const { return visible_; }
  double inset() const { return inset_; }
  double safeBottom() const { return safeBottom_; }
  void setSafeBottom(double v);
  double areaHeight() const;

  // The platform's keyboard changed: shown or hidden, with its bottom inset.
  Q_INVOKABLE void reportKeyboard(bool visible, double inset);

 signals:
  void changed();
  // The keyboard's visibility, reported 200 ms after a debounced change while space is reserved.
  void keyboardVisibilityChanged(bool visible);

 private:
  void observeHeight(double height);
  bool reserveSpace_ = false;
  bool visible_ = false;
  double inset_ = 0;
  double safeBottom_ = 0;
  double keyboardHeight_ = 250;
  double pendingHeight_ = 0;
  QTimer visibilityDebounce_, visibilityDelay_, heightDebounce_;
};

// The countries of the selector sheet, filtered as the search text changes.
class CountryListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
 public:
  enum Roles { NameRole = Qt::UserRole + 1, DialCodeRole, IsoCodeRole };
  explicit CountryListModel(QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  QString query() const { return query_; }
  void setQuery(const QString& query);
  // {name, isoCode, iso3Code, dialCode} of a shown row.
  Q_INVOKABLE QVariantMap country(int row) const;

 signals:
  void queryChanged();
  void countChanged();

 private:
  QString language_;
  std::unique_ptr<utils::CountrySearch> search_;
  std::vector<int> shown_;
  QString query_;
};

// The five wheels of the date-time sheet over one selection.
class DateTimeWheelsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QDateTime initialDateTime READ initialDateTime WRITE setInitialDateTime NOTIFY reset FINAL)
  Q_PROPERTY(QDateTime minimumDateTime READ minimumDateTime WRITE setMinimumDateTime NOTIFY reset FINAL)
  Q_PROPERTY(QDateTime selectedDateTime READ selectedDateTime NOTIFY selectionChanged FINAL)
 public:
  enum Column { Year, Month, Day, Hour, Minute };
  Q_ENUM(Column)
  explicit DateTimeWheelsModel(QObject* parent = nullptr);
  QDateTime initialDateTime() const { return initial_; }
  void setInitialDateTime(const QDateTime& v);
  QDateTime minimumDateTime() const { return minimum_; }
  void setMinimumDateTime(const QDateTime& v);
  QDateTime selectedDateTime() const { return wheels_->selectedDateTime(); }

  Q_INVOKABLE QVariantList values(int column) const;
  Q_INVOKABLE int selectedIndex(int column) const;
  Q_INVOKABLE int selectedValue(int column) const;
  Q_INVOKABLE bool isDisabled(int column, int value) const;
  Q_INVOKABLE QString label(int column, int value) const;
  // The wheel of `column` centred the item at index.
  Q_INVOKABLE void select(int column, int index);

 signals:
  void reset();
  void selectionChanged();
  // Animate a wheel back to an item (120 ms, ease-out).
  void bounce(int column, int index);
  // Show the day wheel at an item at once.
  void dayJump(int index);

 private:
  void rebuild();
  QDateTime initial_, minimum_;
  std::unique_ptr<utils::DateTimeWheels> wheels_;
};

// Copy operations of the shared views: plain text to the clipboard, then a success toast.
class CopyText {
 public:
  // The text, then "Copied". A clipboard failure is not reported.
  static void copy(const QString& text);
};

class CopyLinkMenuItem {
 public:
  // The link, then "Copied", then onCopied.
  static void action(const QString& link, const std::function<void()>& onCopied = {});
};

class ShareUtils {
 public:
  // The desktop's share: the trimmed link to the clipboard and "Link copied".
  static void share(const QString& link);
};

// Text and clipboard helpers of the views.
class FormatHelpers : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QString ymd(const QDateTime& time) const;
  Q_INVOKABLE QString hM(const QDateTime& time) const;
  Q_INVOKABLE QString twoDigits(int value) const;
  // {hour, minute}, or null when the texts are no time of day.
  Q_INVOKABLE QVariant parseEditedTime(const QString& hour, const QString& minute) const;
  Q_INVOKABLE bool datePanelOpensBelow(const QRectF& box, double windowHeight) const;
  // iconSize, fontSize or lineHeight of 0 or less count as not given.
  Q_INVOKABLE double copyGlyphSize(double iconSize, double fontSize, double lineHeight) const;
  Q_INVOKABLE QString invitationLink(const QString& code) const;
  // Plain text to the clipboard and the success toast "Copied".
  Q_INVOKABLE void copy(const QString& text) const;
  // An invitation or channel link to the clipboard, toasting "Copied".
  Q_INVOKABLE void copyLink(const QString& link) const;
  // The share action of the desktop: the trimmed link to the clipboard and "Link copied".
  Q_INVOKABLE void share(const QString& link) const;
};

}  // namespace korvella::components

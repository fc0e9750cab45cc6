// The e-mail verification reminder of the home window's tips strip: whether it shows, what a press outside it
// opens, and its "Resend the email".
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>

#include <functional>

namespace korvella::sign_in {

// Whether the home window's tips strip holds the e-mail reminder: process-wide, shown by the home start's check
// and by the reminder dialog, cleared once the address is verified and at sign-out.
class EmailVerificationStrip : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)
 public:
  static EmailVerificationStrip* instance();
  static EmailVerificationStrip* create(QQmlEngine*, QJSEngine*);
  bool shown() const { return shown_; }
  static void show();
  static void clear();
  // What a press anywhere in the window outside the strip opens while the reminder shows; the shell sets it.
  static std::function<void()>& onPressOutside();

 signals:
  void shownChanged();

 private:
  explicit EmailVerificationStrip(QObject* parent = nullptr);
  bool shown_ = false;
};

// The strip's "Resend the email": sends the registration e-mail again, at every press.
class EmailVerificationTipsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  using QObject::QObject;
  Q_INVOKABLE void resend();
};

}  // namespace korvella::sign_in

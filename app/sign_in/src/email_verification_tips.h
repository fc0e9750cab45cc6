// The e-mail verification strip at the top of the main window: whether it shows, what a press outside it
// opens, and its "Resend the email".
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>

#include <functional>

namespace korvella::sign_in {

// Whether the window shows the e-mail verification strip: process-wide, shown by the home start's check and
// by the reminder dialog, cleared once the address is verified and at sign-out.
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
  // A press anywhere in the window outside the strip while it shows; the shell sets what it opens.
  Q_INVOKABLE void pressedOutside();
  static std::function<void()>& onPressOutside();
  // The desktop home's tips strip, when set, shows (true) and removes (false) the reminder in place of the
  // window-wide host.
  static std::function<void(bool)>& presenter();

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

// The one tip at the top of the desktop home window: the e-mail reminder or the displaced-voice notice.
// Process-wide, so it survives a rebuild of the window; each show replaces the current tip.
#pragma once

#include <QtCore/QObject>
#include <QtQml/qqml.h>

#include <functional>

namespace korvella::webpc {

class TopTipsWidgetNotifier : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(Tip tip READ tip NOTIFY tipChanged FINAL)
 public:
  enum Tip { None, EmailVerification, VoiceRoomDisplaced };
  Q_ENUM(Tip)

  static TopTipsWidgetNotifier* instance();
  static TopTipsWidgetNotifier* create(QQmlEngine*, QJSEngine*);
  Tip tip() const { return tip_; }

  // A press outside the strip then runs `onTapOutside`.
  static void showEmailVerificationTips(std::function<void()> onTapOutside);
  static void showVoiceRoomDisplacedTips(std::function<void()> reconnect);
  static void clearTips();

  // A press anywhere in the window outside the strip.
  Q_INVOKABLE void tapOutside();
  Q_INVOKABLE void reconnect();
  Q_INVOKABLE void close() { clearTips(); }
  // Whether a call is current: once one is, the displaced notice goes after the current frame.
  Q_INVOKABLE void callCurrentChanged(bool current);

 signals:
  void tipChanged();

 private:
  explicit TopTipsWidgetNotifier(QObject* parent = nullptr);
  void set(Tip tip, std::function<void()> onTapOutside, std::function<void()> reconnect);

  Tip tip_ = None;
  std::function<void()> onTapOutside_;
  std::function<void()> reconnect_;
  bool callCurrent_ = false;
};

}  // namespace korvella::webpc

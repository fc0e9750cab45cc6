/*
 * Holds the current tip and its two actions in one shared object. set() replaces all three
 * together, so a new tip does not inherit the old one's action, and a current call removes the
 * displaced notice through the event loop.
 */
#include "top_tips.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

namespace korvella::webpc {

TopTipsWidgetNotifier::TopTipsWidgetNotifier(QObject* parent) : QObject(parent) {}

TopTipsWidgetNotifier* TopTipsWidgetNotifier::instance() {
  static TopTipsWidgetNotifier* notifier = new TopTipsWidgetNotifier(QCoreApplication::instance());
  return notifier;
}

TopTipsWidgetNotifier* TopTipsWidgetNotifier::create(QQmlEngine*, QJSEngine*) {
  // Without this an engine could delete the object on shutdown and leave the static pointer
  // dangling.
  QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
  return instance();
}

void TopTipsWidgetNotifier::set(Tip tip, std::function<void()> onTapOutside, std::function<void()> reconnect) {
  const bool changed = tip_ != tip;
  tip_ = tip;
  onTapOutside_ = std::move(onTapOutside);
  reconnect_ = std::move(reconnect);
  // The same tip shown again gets its new actions but emits nothing.
  if (changed) emit tipChanged();
}

void TopTipsWidgetNotifier::showEmailVerificationTips(std::function<void()> onTapOutside) {
  instance()->set(EmailVerification, std::move(onTapOutside), {});
}

void TopTipsWidgetNotifier::showVoiceRoomDisplacedTips(std::function<void()> reconnect) {
  auto* n = instance();
  n->set(VoiceRoomDisplaced, {}, std::move(reconnect));
  // Shown while a call is already current: it goes like one joined after it.
  if (n->callCurrent_) n->callCurrentChanged(true);
}

void TopTipsWidgetNotifier::clearTips() { instance()->set(None, {}, {}); }

void TopTipsWidgetNotifier::tapOutside() {
  // A copy: the action may replace the tip.
  if (const auto action = onTapOutside_) action();
}

void TopTipsWidgetNotifier::reconnect() {
  // Copied like the action in tapOutside, as clearing the tip would destroy the running function.
  if (const auto action = reconnect_) action();
}

void TopTipsWidgetNotifier::callCurrentChanged(bool current) {
  callCurrent_ = current;
  if (!current || tip_ != VoiceRoomDisplaced) return;
  // The tip is checked again when the timer fires, since another may have replaced it by then.
  QTimer::singleShot(0, this, [this] {
    if (tip_ == VoiceRoomDisplaced) clearTips();
  });
}

}  // namespace korvella::webpc

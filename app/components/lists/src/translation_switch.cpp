/*
 * Keeps the switch's value and, when it stands alone, writes it to the channel's preferences.
 * Setting the channel loads the value and the form map; flip shows the new value first and then
 * starts the save, which puts the old one back if it throws. withAuto builds a form's next map and
 * leaves the switch untouched.
 */
#include "translation_switch.h"

#include <exception>

#include <QtCore/QPointer>

#include "business_layer/src/providers/preferences/user_channel_prefs.h"

namespace korvella::components {

namespace {
// A refused save is rolled back by the preferences; the switch goes back with them rather than showing a
// value that was never stored.
QCoro::Task<> save(QPointer<TranslationSwitch> sw, QCoro::Task<> task, bool before) {
  try {
    co_await std::move(task);
  } catch (const std::exception&) {
    // The save may outlast the switch; the QPointer is then null and nothing is restored.
    if (sw) sw->restore(before);
  }
}
}  // namespace

void TranslationSwitch::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  auto* root = provider::Container::root();
  if (root && !id.isEmpty()) {
    const auto& state = root->read(bl::userChannelPrefsProvider(id.toStdString()));
    value_ = state.translate.autoTranslate;
    const auto json = state.translate.toJson();
    prefs_ = {{"auto", value_}};
    if (json.contains("lang") && !json["lang"].is_null())
      prefs_.insert("lang", QString::fromStdString(json["lang"].dump()));
  }
  emit channelIdChanged();
  emit valueChanged();
}

void TranslationSwitch::restore(bool value) {
  if (value == value_) return;
  value_ = value;
  emit valueChanged();
}

void TranslationSwitch::flip(bool on) {
  // Taken before the value changes, because a failed save needs it for the rollback.
  const bool before = value_;
  if (on != value_) {
    value_ = on;
    emit valueChanged();
  }
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  save(this, root->notifier(bl::userChannelPrefsProvider(channelId_.toStdString())).userSetAutoTranslate(on), before);
}

QVariantMap TranslationSwitch::withAuto(const QVariant& current, bool on) const {
  // An empty or unset form value starts from the loaded preferences, which is how lang gets into
  // the first map.
  QVariantMap next = current.toMap().isEmpty() ? prefs_ : current.toMap();
  next.insert("auto", on);
  return next;
}

}  // namespace korvella::components

#include "translation_switch.h"

#include <exception>

#include "business_layer/src/providers/preferences/user_channel_prefs.h"

namespace korvella::components {

namespace {
QCoro::Task<> save(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (const std::exception&) {
    // The preferences have rolled the change back; the switch shows its own value.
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

void TranslationSwitch::flip(bool on) {
  if (on != value_) {
    value_ = on;
    emit valueChanged();
  }
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) return;
  save(root->notifier(bl::userChannelPrefsProvider(channelId_.toStdString())).userSetAutoTranslate(on));
}

QVariantMap TranslationSwitch::withAuto(const QVariant& current, bool on) const {
  QVariantMap next = current.toMap().isEmpty() ? prefs_ : current.toMap();
  next.insert("auto", on);
  return next;
}

}  // namespace korvella::components

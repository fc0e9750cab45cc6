#include "app/mixins/pin_mixin.h"

#include <exception>
#include <functional>

#include <QtGui/QColor>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/channel/chat_pin.h"
#include "extensions/src/logger.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::mixins {

namespace {
constexpr int kPinGlyph = 0xF22F;
// primary01, the same in both themes.
const QColor kPinColor = QColor::fromRgba(0xFF009C64);

}  // namespace

void PinMixin::showToast(const QString& text) {
  if (auto* t = design::Toast::instance())
    t->toast(text, {{"toastStyle", "custom"}, {"icon", kPinGlyph}, {"iconColor", kPinColor}});
}

QCoro::Task<PinMixin::Outcome> PinMixin::pin(provider::Container& container, std::string channelId,
                                             QPointer<QObject> view, models::MessagePtr message, Options options) {
  provider::Container* c = &container;
  if (!options.pin)
    options.pin = [c, channelId](int64_t m) { return c->notifier(bl::chatPinProvider(channelId)).userPinMessage(m); };
  if (!options.unpin)
    options.unpin = [c, channelId](int64_t m) {
      return c->notifier(bl::chatPinProvider(channelId)).userUnpinMessage(m);
    };
  if (!options.toast) options.toast = &PinMixin::showToast;
  return toggle(std::move(message), std::move(view), std::move(options));
}

QCoro::Task<PinMixin::Outcome> PinMixin::toggle(models::MessagePtr message, QPointer<QObject> view,
                                                Options options) {
  if (!message) co_return Outcome::cancelled;
  const int64_t id = message->messageId;
  const bool pinned = message->pinId.has_value();
  if (pinned && options.desktop) {
    if (!options.showPinDeleteDialog) co_return Outcome::cancelled;
    const std::function<QCoro::Task<>()> unpin = std::bind(options.unpin, id);
    const bool done = co_await options.showPinDeleteDialog(unpin);
    if (!done) co_return Outcome::cancelled;
  } else {
    try {
      if (pinned)
        co_await options.unpin(id);
      else
        co_await options.pin(id);
    } catch (const std::exception& e) {
      // The service's refusal was shown by the call itself.
      log::info(std::string("pin toggle failed: ") + e.what());
      co_return Outcome::failed;
    }
  }
  if (view) options.toast(pinned ? l10n::tr().pinUnpinned() : l10n::tr().pinPinned());
  co_return pinned ? Outcome::unpinned : Outcome::pinned;
}

}  // namespace korvella::mixins

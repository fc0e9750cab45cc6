// The pin toggle of the message menu and the desktop pin list. The toast follows the service: "Message
// Pinned" or "Message Unpinned" only once it agreed; a refusal shows the service's own message instead.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::mixins {

struct PinOptions {
    // Desktop asks before unpinning; a mobile browser unpins at once.
    bool desktop = true;
    // The removal dialog: given the unpin, true once it ran and the service agreed. Without one a desktop
    // unpin stops: a pin is never removed unasked.
    std::function<QCoro::Task<bool>(std::function<QCoro::Task<>()> unpin)> showPinDeleteDialog;
    // The service calls; by default the channel's pin list, which raises on a refusal after toasting the
    // service's message.
    std::function<QCoro::Task<>(int64_t messageId)> pin, unpin;
    // By default the custom toast with the pin icon.
    std::function<void(const QString&)> toast;
};

class PinMixin {
 public:
  enum class Outcome { pinned, unpinned, cancelled, failed };
  using Options = PinOptions;

  // `view` gone by the end: no toast.
  static QCoro::Task<Outcome> pin(provider::Container& container, std::string channelId, QPointer<QObject> view,
                                  models::MessagePtr message, Options options);
  // The toggle's toast: custom, with the pin icon.
  static void showToast(const QString& text);

 private:
  static QCoro::Task<Outcome> toggle(models::MessagePtr message, QPointer<QObject> view, Options options);
};

}  // namespace korvella::mixins

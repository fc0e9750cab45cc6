#include "app/components/im/src/quoted_message.h"

#include "business_layer/src/providers/im/reference_message.h"

namespace korvella::im {

void QuotedMessage::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keyChanged();
  watch();
}

void QuotedMessage::setMessageId(const QString& id) {
  if (id == messageId_) return;
  messageId_ = id;
  emit keyChanged();
  watch();
}

void QuotedMessage::watch() {
  sub_ = {};
  bool numeric = false;
  const qint64 id = messageId_.toLongLong(&numeric);
  auto* root = provider::Container::root();
  if (channelId_.isEmpty() || !numeric || !root) {
    show(nullptr);
    return;
  }
  const bl::ChannelMessageKey key{channelId_.toStdString(), id};
  // A quote in the loaded window shows with the row's first layout: found a turn later, it would grow the row
  // under a scrolling list.
  models::MessagePtr inWindow = root->read(bl::messageProvider(key));
  show(inWindow);
  sub_ = root->listen(
      bl::referenceMessageProvider(key),
      [this](const auto*, const provider::AsyncValue<models::MessagePtr>& next) {
        if (next.hasValue()) show(next.value());
      },
      true);
}

void QuotedMessage::show(models::MessagePtr m) {
  if (m == message_.ptr()) return;
  message_ = ImMessage(std::move(m));
  emit messageChanged();
}

}  // namespace korvella::im

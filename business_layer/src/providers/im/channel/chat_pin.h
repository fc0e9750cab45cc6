// The pinned messages of one channel, as the service lists them, keyed and
// ordered by message id; kept from the first fetch until sign-out. Pins and
// unpins (the user's and the event socket's) and edits of a pinned message
// change it in place and are mirrored into the channel's message store.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/message.h"
#include "provider/src/async.h"

namespace korvella::bl {

using PinMap = std::map<int64_t, models::MessagePtr>;

class ChatPin : public provider::AsyncNotifier<PinMap> {
 public:
  explicit ChatPin(std::string channelId) : channelId_(std::move(channelId)) {}
  QCoro::Task<PinMap> build(provider::Ref& ref) override;

  QCoro::Task<> remove(int64_t messageId);
  // The message store pins; a message of its loaded window joins the list.
  QCoro::Task<> pinMessage(int64_t messageId, std::string pinListId, std::string pinId);
  // The entry goes at once; the store's pin is cleared without waiting.
  void unpinMessage(int64_t messageId);
  // A message the store already shows pinned takes (or replaces) its entry.
  QCoro::Task<> putPinned(models::MessagePtr message);
  // Only a pinned message changes; its pin values stay.
  QCoro::Task<> editMessage(int64_t messageId, std::string content,
                            std::optional<std::vector<models::AttachmentPtr>> attachments = std::nullopt,
                            models::CallDataPtr callData = nullptr);
  // On the service first; a refusal is toasted, raised and changes nothing.
  QCoro::Task<> userPinMessage(int64_t messageId);
  QCoro::Task<> userUnpinMessage(int64_t messageId);

 private:
  // The loaded map; a failed load is fetched again here.
  QCoro::Task<PinMap> current();
  std::string channelId_;
};

extern const provider::AsyncNotifierFamily<ChatPin, std::string> chatPinProvider;

// Newest pin first: `pinListId` descending as integers, absent counting as 0.
std::vector<models::MessagePtr> sortedPins(const PinMap& pins);
extern const provider::FutureProviderFamily<std::vector<models::MessagePtr>, std::string> sortedPinListProvider;

// The message store's pin of one message: the row's pin values, and the
// loaded window's copy when it holds the message (then returned). No pin
// values clear the pin.
QCoro::Task<models::MessagePtr> pinInMessageStore(provider::Container& container, std::string channelId,
                                                  int64_t messageId, std::optional<std::string> pinListId,
                                                  std::optional<std::string> pinId);

}  // namespace korvella::bl

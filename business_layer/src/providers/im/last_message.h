// The newest message of each direct message, group chat and encrypted
// conversation as the conversation list shows it: id, one-line preview,
// author and status bits (1 failed, 2 unrevealed self-destruct, 4 sending),
// kept in box "last-message-state" so the list has it before any message
// is loaded. Community channels get no record, only their last-message id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "boxes/src/box_records.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using LastMessageState = boxes::LastMessageState;

class LastMessage : public provider::Notifier<std::optional<LastMessageState>> {
 public:
  using State = std::optional<LastMessageState>;
  explicit LastMessage(std::string channelId) : channelId_(std::move(channelId)) {}
  // The stored record; "sending" never survives a reload.
  State build(provider::Ref& ref) override;

  // Records the message unless the record already names a newer one (the
  // service's copy of a pending message replaces the record of its nonce).
  void setMessage(const models::MessageStruct& message, bool isLatest = false);
  // Recomputes the record from the newest message of the window or the database.
  QCoro::Task<> updateFromDatabase(int64_t messageId, bool triggerSelfDestruct = false);
  // The newest message of a conversation delivered by the offline catch-up.
  QCoro::Task<> setOnOffline(models::MessagePtr message);
  void remove();
  // The preview of `message` even when it is older than the shown one (the
  // shown one was deleted); the last-message id stays.
  void replacePreview(const models::MessageStruct& message);
  void revealSelfDestructMessageIfMatches(int64_t messageId);
  void markAsFailed(int64_t messageId);

  LastMessageState getStateFromMessage(const models::MessageStruct& message) const;
  static int64_t messageFlags(const models::MessageStruct& message);

 private:
  void store(LastMessageState next);
  QCoro::Task<> setOnOfflineHeld(models::MessagePtr message);
  std::string channelId_;
  std::optional<models::DmChannelStruct> conversation_;
};

extern const provider::NotifierFamily<LastMessage, std::string> lastMessageProvider;

// The preview: the text, or "[Hidden Content]" for an unrevealed
// self-destructing message of someone else.
QString displayText(const LastMessageState& state);

}  // namespace korvella::bl

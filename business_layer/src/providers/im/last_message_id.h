// How far each channel's local history is known to be gap-free, and the
// direct-message catch-up records kept across runs.
//
// `LastMessageId` holds, per channel, the newest message id up to which the
// client has the channel's history without gaps (box "last-message-id").
// Ordinary updates are accepted only for channels whose catch-up completed
// on the current connection, and, for conversations outside communities,
// only once this connection's direct-message list time was saved. The
// catch-up bookkeeping starts afresh with `initialize` (a new connection).
//
// Everything runs on the UI thread. Reads answer none (or 0, or empty) while
// the user's boxes are closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::bl {

struct LastMessageIdSetOptions {
  // Seed the register even when the channel's catch-up has not completed.
  bool force = false;
  // The message is known to be the channel's newest: with no stored id the
  // channel counts as complete.
  bool isLatest = false;
};

class LastMessageId {
 public:
  using SetOptions = LastMessageIdSetOptions;

  // Whether the id's creation time lies no more than a day beyond the service's clock. Ids carry their time, so
  // one further ahead was never made by the service: it is stored with its message but never becomes a
  // channel's newest id (every catch-up asks for the messages after that id).
  static bool plausible(int64_t messageId);
  static std::optional<int64_t> get(const std::string& channelId);
  // Raises the stored id; never lowers it (see the class comment for refusals).
  static QCoro::Task<> set(std::string channelId, int64_t messageId, SetOptions options = {});
  // The channel's catch-up is complete; stores `lastId` when given, even a
  // lower one. With `isDm` the channel leaves the need-update list.
  static void setCompleted(const std::string& channelId, std::optional<int64_t> lastId = std::nullopt,
                           bool isDm = false);
  static void batchSetCompleted(const std::vector<std::string>& channelIds);
  // Forgets the channel: completion and stored id.
  static void remove(const std::string& channelId);
  // Creation time, in whole seconds, of the largest stored id among the
  // channels; 0 when none is stored or all are 0.
  static int64_t maxTime(const std::vector<std::string>& channelIds);
  // A new connection: nothing completed, direct-message catch-up not started.
  static void initialize();
  // After a reaction or a recall: records an id made from the service-aligned now.
  static void setAfterMsgOperate(const std::string& channelId);

  static bool isCompleted(const std::string& channelId);
  static bool dmOfflineCompleted();
};

// The service's time (seconds) of the last saved direct-message list; also
// lets direct-message ids be recorded again on this connection.
void setDmListTime(int64_t seconds);
int64_t getDmListTime();
QCoro::Task<> setNeedUpdateDmIdList(std::vector<std::string> channelIds);
// A fresh copy; empty when absent.
std::vector<std::string> getNeedUpdateDmIdList();

}  // namespace korvella::bl

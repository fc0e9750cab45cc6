/*
 * Splits the catch-up record in two: ids, the direct-message list time and the need-update list go
 * to persisted boxes, while the completed set and the direct-message flag live in one process-wide
 * `Memory` that `initialize` clears. An id offered to `set` is written only if `acceptSet` agrees,
 * which depends on an earlier `setCompleted` or `batchSetCompleted`, or on the options. Channels
 * outside communities also need `setDmListTime` to have run first. `setCompleted` passes by these
 * gates and keeps only the plausibility test.
 */
#include "business_layer/src/providers/im/last_message_id.h"

#include <algorithm>
#include <unordered_set>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::bl {
namespace {

using boxes::BigInt;
using boxes::Boxes;
using boxes::BoxValue;

constexpr const char* kDmListTime = "dmListTime";
constexpr const char* kNeedUpdate = "needUpdateDmIdList";

struct Memory {
  std::unordered_set<std::string> completed;
  bool dmOfflineCompleted = false;
};
Memory& memory() {
  static Memory m;
  return m;
}

bool isCommunityChannel(const std::string& channelId) { return channelOf(channelId) != nullptr; }

void store(const std::string& channelId, int64_t id) { (void)Boxes::lastMessageId.put(channelId, BigInt{id}); }

}  // namespace

bool LastMessageId::plausible(int64_t messageId) {
  // 86,400,000 ms of tolerance: an id dated 23 hours ahead passes, one dated 25 hours ahead does
  // not.
  constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;
  return models::Snowflake::getTime(messageId) <= models::SystemTime::instance().nowMs() + kDayMs;
}

std::optional<int64_t> LastMessageId::get(const std::string& channelId) {
  if (!Boxes::opened) return std::nullopt;
  auto v = Boxes::lastMessageId.get(channelId);
  // One kept by an older build from a message dated far ahead would hold the catch-up after it for good.
  if (!v || !plausible(v->value)) return std::nullopt;
  return v->value;
}

namespace {
// Whether `set` may store; logs a refusal.
bool acceptSet(const std::string& channelId, int64_t messageId, LastMessageIdSetOptions options) {
  auto& m = memory();
  if (!LastMessageId::plausible(messageId)) {
    log::warning("lastMessageId: id dated beyond the service's clock, " + channelId + " - " +
                 std::to_string(messageId));
    return false;
  }
  if (!m.dmOfflineCompleted && !isCommunityChannel(channelId)) {
    log::info("lastMessageId: dmOfflineCompleted 为 false, " + channelId + " - " + std::to_string(messageId));
    return false;
  }
  const auto stored = LastMessageId::get(channelId);
  // Runs before the completion test below, so a known-newest message both opens the channel and
  // passes that test in the same call. `stored` is also none when the kept id is implausible.
  if (options.isLatest && !stored) m.completed.insert(channelId);
  // `force` skips only the completion test; the clock and direct-message gates above have already
  // been applied.
  if (!options.force && !m.completed.contains(channelId)) {
    log::info("lastMessageId: 未完成, " + channelId + " - " + std::to_string(messageId));
    return false;
  }
  // Equal ids are refused as well: with 100 stored, 100 gives false and 101 gives true. Without a
  // stored id the comparison starts from 0.
  return stored.value_or(0) < messageId;
}
}  // namespace

QCoro::Task<> LastMessageId::set(std::string channelId, int64_t messageId, SetOptions options) {
  if (!acceptSet(channelId, messageId, options)) co_return;
  co_await Boxes::lastMessageId.put(channelId, BigInt{messageId});
}

void LastMessageId::setCompleted(const std::string& channelId, std::optional<int64_t> lastId, bool isDm) {
  memory().completed.insert(channelId);
  // Writes directly instead of going through `set`, which is what allows the id to move down.
  if (lastId && plausible(*lastId)) store(channelId, *lastId);
  if (isDm) {
    auto list = getNeedUpdateDmIdList();
    std::erase(list, channelId);
    (void)setNeedUpdateDmIdList(std::move(list));
  }
}

void LastMessageId::batchSetCompleted(const std::vector<std::string>& channelIds) {
  memory().completed.insert(channelIds.begin(), channelIds.end());
}

void LastMessageId::remove(const std::string& channelId) {
  memory().completed.erase(channelId);
  if (Boxes::opened) (void)Boxes::lastMessageId.remove(channelId);
}

int64_t LastMessageId::maxTime(const std::vector<std::string>& channelIds) {
  int64_t largest = 0;
  for (const auto& id : channelIds) largest = std::max(largest, get(id).value_or(0));
  // 0 stands for no usable id here, so it is returned as it is and not converted into a creation
  // time.
  if (largest == 0) return 0;
  return models::Snowflake::getTime(largest) / 1000;
}

void LastMessageId::initialize() {
  log::info("lastMessageId initialize");
  memory().completed = {};
  memory().dmOfflineCompleted = false;
}

void LastMessageId::setAfterMsgOperate(const std::string& channelId) {
  const int64_t id = models::Snowflake::generateId(models::SystemTime::instance().now());
  (void)set(channelId, id, {.isLatest = true});
}

bool LastMessageId::isCompleted(const std::string& channelId) { return memory().completed.contains(channelId); }
bool LastMessageId::dmOfflineCompleted() { return memory().dmOfflineCompleted; }

void setDmListTime(int64_t seconds) {
  // The flag changes at once in memory; acceptance of direct-message ids does not wait for the box
  // write.
  memory().dmOfflineCompleted = true;
  (void)Boxes::userPrefs.put(kDmListTime, BoxValue(seconds));
}

int64_t getDmListTime() {
  if (!Boxes::opened) return 0;
  auto v = Boxes::userPrefs.get(kDmListTime);
  return v && v->isNumber() ? v->asTruncatedInt() : 0;
}

QCoro::Task<> setNeedUpdateDmIdList(std::vector<std::string> channelIds) {
  co_await Boxes::userPrefs.put(kNeedUpdate, BoxValue::textList(channelIds));
}

std::vector<std::string> getNeedUpdateDmIdList() {
  if (!Boxes::opened) return {};
  auto v = Boxes::userPrefs.get(kNeedUpdate);
  if (!v || v->isNull()) return {};
  return v->asTextList();
}

}  // namespace korvella::bl

// A per-channel write that waits for the held sends' requests (see send_gate.h), keeping only a channel's latest
// value until then.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "business_layer/src/providers/im/send_gate.h"

namespace korvella::bl {

// Each value is kept with the store it goes to: after the current store changes (a sign-in over another user) a
// value for the old one is neither read nor written. Callers keep one as a function-local static, so the job handed
// to whenSendsStart outlives any send.
template <class Value>
class HeldWrites {
 public:
  using Target = const void*;
  using Write = std::function<void(const std::string& channelId, const Value& value)>;

  // `writeLater` writes a value that waited; without it, `writeNow` does.
  HeldWrites(std::function<Target()> currentTarget, Write writeNow, Write writeLater = {})
      : currentTarget_(std::move(currentTarget)),
        writeNow_(std::move(writeNow)),
        writeLater_(writeLater ? std::move(writeLater) : writeNow_) {}
  HeldWrites(const HeldWrites&) = delete;
  HeldWrites& operator=(const HeldWrites&) = delete;

  // At once, unless sends are held: then once their requests start, with the channel's latest value by then.
  void put(const std::string& channelId, Value value) {
    const Target target = currentTarget_();
    const auto it = held_.find(channelId);
    if (it != held_.end() && it->second.target == target) {
      it->second.value = std::move(value);
      return;
    }
    if (!send_gate::holding()) {
      if (it != held_.end()) held_.erase(it);
      writeNow_(channelId, value);
      return;
    }
    held_.insert_or_assign(channelId, Held{target, std::move(value)});
    whenSendsStart([this, channelId] {
      auto node = held_.extract(channelId);
      if (node && node.mapped().target == currentTarget_()) writeLater_(channelId, node.mapped().value);
    });
  }

  // The value still waiting for the current store, which a read of the store would not show yet.
  const Value* find(const std::string& channelId) const {
    const auto it = held_.find(channelId);
    return it != held_.end() && it->second.target == currentTarget_() ? &it->second.value : nullptr;
  }

  // Drops the waiting value: the job that would have written it then writes nothing.
  void erase(const std::string& channelId) { held_.erase(channelId); }

 private:
  struct Held {
    Target target = nullptr;
    Value value;
  };
  std::function<Target()> currentTarget_;
  Write writeNow_;
  Write writeLater_;
  std::unordered_map<std::string, Held> held_;
};

}  // namespace korvella::bl

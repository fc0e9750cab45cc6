// The permission overwrites of one channel, by role or user id.
#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel_overwrite.h"
#include "provider/src/provider.h"

namespace korvella::bl {

class Overwrites : public provider::Notifier<models::ChannelOverwrites> {
 public:
  using State = models::ChannelOverwrites;
  explicit Overwrites(std::string channelId) : channelId_(std::move(channelId)) {}
  State build(provider::Ref& ref) override;

  // Merged over the held ones (none is dropped), then stored.
  void updateOverwrites(const State& overwrites);
  // Stored only.
  void insertOverwrites(const State& overwrites);
  // Nothing when an equal overwrite is held.
  void updateOverwrite(const models::ChannelOverwrite& overwrite);
  void deleteOverwrite(const std::string& id);
  // Forgets every overwrite of the channel, stored and preloaded ones too.
  void deleteThis();
  // Saved on the service first; a refusal keeps the state.
  QCoro::Task<> userUpdateOverwrite(models::ChannelOverwrite overwrite);

  const std::string& channelId() const { return channelId_; }

 private:
  // Sets the state; a change moves the community's overwrites revision.
  void change(State next);
  std::string channelId_;
};

extern const provider::NotifierFamily<Overwrites, std::string> overwritesProvider;

// Counts the changes of any overwrites of one community's channels, so that what depends on all of them watches
// one value instead of making an overwrite store for every channel.
class OverwritesRevision : public provider::Notifier<int> {
 public:
  explicit OverwritesRevision(std::string) {}
  int build(provider::Ref&) override { return 0; }
  void bump() { setState(state() + 1); }
};

extern const provider::NotifierFamily<OverwritesRevision, std::string> overwritesRevisionProvider;

struct GroupedOverwrites {
  std::vector<models::ChannelOverwrite> roles;
  std::vector<models::ChannelOverwrite> users;
};

struct OverwritesSelector {
  static GroupedOverwrites groupByType(const models::ChannelOverwrites& overwrites);
};

}  // namespace korvella::bl

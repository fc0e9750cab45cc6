// The order of the conversation list: pinned first, then by the later of a
// conversation's activity time and its draft time, newest first; no time last.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <QtCore/QDateTime>

#include "business_layer/src/providers/im/dm_map.h"
#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using DmDraftTimeMap = std::unordered_map<std::string, QDateTime>;

// The latest draft time per channel, kept until sign-out.
class DmDraftTimes : public provider::Notifier<DmDraftTimeMap> {
 public:
  DmDraftTimeMap build(provider::Ref& ref) override;
  // None removes the entry; a different time replaces it.
  void setDraftTime(const std::string& channelId, std::optional<QDateTime> time);

  // The later time per channel of the drafts that have one ("rt-" keys count
  // for their channel).
  static DmDraftTimeMap fromDrafts(const std::unordered_map<std::string, db::Draft>& drafts);
};

extern const provider::NotifierProvider<DmDraftTimes> dmDraftTimesProvider;

std::vector<std::string> sortedDmChannelIds(const DmMap& dms, const DmDraftTimeMap& draftTimes);
extern const provider::Provider<std::vector<std::string>> sortedDmChannelIdsProvider;

// Watched by an open chat page; when the page closes, records the later
// update time of the channel's plain and rich-text drafts as its draft time
// (or removes it when neither exists).
extern const provider::ProviderFamily<bool, std::string> updateDirectMessageLastUpdateTimeByDraftProvider;

}  // namespace korvella::bl

// Finding conversations by name: which conversations a search text matches, the fixed names of the system
// conversations, and the short history of opened conversations kept under "dm" in the search box.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel_type.h"

namespace korvella::home::search {

// The system conversations: fixed names, opened as notification pages.
bool isSystemConversation(models::ChannelType type);
// "System Message", "Community Notice", "Interaction Notification"; empty for `circle` and every other type.
QString systemChannelName(models::ChannelType type);

// What a conversation can be found by, gathered once when the search opens.
struct DmCandidate {
  std::string channelId;
  models::ChannelType type = models::ChannelType::directMessage;
  QString groupName;                        // group chats
  bool recipientLoaded = false;             // the partner's record was there when gathered
  QString nickname, displayName, username;  // the partner's; the display name puts the remark first
};

// The conversations in their activity order, names lower-cased once so each keystroke only compares.
class DmSearchIndex {
 public:
  explicit DmSearchIndex(std::vector<DmCandidate> candidates);
  // Positions of the matching conversations, in the given order; a blank text matches every one.
  std::vector<size_t> search(const QString& text) const;
  const DmCandidate& at(size_t i) const { return candidates_[i]; }
  size_t size() const { return candidates_.size(); }

 private:
  std::vector<DmCandidate> candidates_;
  std::vector<std::vector<QString>> lowered_;  // per candidate, the names tried in order; empty: never matches
};

// Most recent first, at most 3.
inline constexpr size_t kDmHistoryLimit = 3;
using IsListed = std::function<bool(const std::string& channelId)>;
// After `opened` was opened: ids no longer listed dropped, the opened id in front, at most 3 kept.
std::vector<std::string> dmHistoryAfterOpen(const std::vector<std::string>& stored, const std::string& opened,
                                            const IsListed& listed);
// After the user removed `removed` from the history: that id and ids no longer listed dropped.
std::vector<std::string> dmHistoryAfterDelete(const std::vector<std::string>& stored, const std::string& removed,
                                              const IsListed& listed);

// The box entry of the history: read (absent = empty) and written under "dm" in the search box.
inline constexpr const char* kDmHistoryKey = "dm";
std::vector<std::string> readDmHistory();

}  // namespace korvella::home::search

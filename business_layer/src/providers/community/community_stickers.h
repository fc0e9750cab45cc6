// A community's sticker library: named groups plus the stickers of no group,
// loaded from the service, added to and saved as a whole arrangement.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/contacts/async_support.h"
#include "data_access_layer/src/models/community_sticker.h"
#include "provider/src/async.h"

namespace korvella::bl {

// The service's id of the group that holds the stickers of no group.
inline constexpr const char* kUngroupedStickerGroupId = "0";

struct CommunityStickersState {
  std::vector<models::CommunityStickerGroup> groups;  // never the group "0"
  std::vector<models::CommunitySticker> ungrouped;
  bool operator==(const CommunityStickersState&) const = default;
  size_t stickerCount() const;
};

// Highest position first; equal positions by name.
void sortCommunityStickers(std::vector<models::CommunitySticker>& stickers);
// The service's groups as the state holds them: sorted stickers, group "0"
// folded into `ungrouped`.
CommunityStickersState communityStickersFromGroups(const std::vector<models::CommunityStickerGroup>& groups);

// A new sticker group's name: two or more ASCII letters, digits or underscores.
bool isValidStickerGroupName(const QString& name);

class CommunityStickers : public provider::AsyncNotifier<CommunityStickersState> {
 public:
  explicit CommunityStickers(std::string communityId) : communityId_(std::move(communityId)) {}
  QCoro::Task<CommunityStickersState> build(provider::Ref& ref) override;

  // Creates the sticker on the service and puts it first in its list.
  // `groupId` absent: a sticker of no group.
  QCoro::Task<> addSticker(std::string image, std::optional<std::string> groupId = std::nullopt,
                           std::optional<std::string> groupName = std::nullopt,
                           std::optional<std::string> name = std::nullopt);
  // Saves the arrangement, renumbered in list order, and takes the answer.
  QCoro::Task<> updateStickers(std::vector<models::CommunityStickerGroup> groups,
                               std::vector<models::CommunitySticker> ungrouped);
  // A group not stored anywhere yet, placed after the existing ones.
  QCoro::Task<models::CommunityStickerGroup> createGroup(std::string name);
  // "emoji_<n>" in the user's language, n the library's size plus one;
  // throws while the library is not loaded.
  QString buildDefaultName() const;

 private:
  QCoro::Task<CommunityStickersState> current();
  std::string communityId_;
  // Changes run one after the other, each from the state the last one left.
  std::shared_ptr<contacts::AsyncLock> changes_ = std::make_shared<contacts::AsyncLock>();
};

extern const provider::AsyncNotifierFamily<CommunityStickers, std::string> communityStickersProvider;

}  // namespace korvella::bl

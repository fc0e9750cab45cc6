// One community: its record as the joined map holds it (or fetched on
// demand), and every operation on its settings and channels. Changes that
// must outlive a rebuild are written through to the joined map.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/community_template.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct CommunityKey {
  std::string communityId;
  bool allowRequest = false;
  bool operator==(const CommunityKey&) const = default;
  auto operator<=>(const CommunityKey&) const = default;
  std::string toString() const;
};

using CommunityState = std::optional<models::CommunityStruct>;

// The community is needed and absent.
class CommunityMissingError : public std::runtime_error {
 public:
  CommunityMissingError() : std::runtime_error("community not loaded") {}
};

class Community : public provider::Notifier<CommunityState> {
 public:
  using State = CommunityState;
  using Json = nlohmann::ordered_json;
  explicit Community(CommunityKey key) : key_(std::move(key)) {}
  State build(provider::Ref& ref) override;
  const std::string& communityId() const { return key_.communityId; }

  QCoro::Task<> userUpdateCommunity(Json changes);
  QCoro::Task<> updateCommunityFlags(bool on, models::CommunityFlags member);
  QCoro::Task<> updatePrivate(bool on);
  QCoro::Task<> updateExclusiveCode(std::string code);
  // Sent without waiting; a refusal restores the previous steps.
  void updateCommunityGuide(Json changes);
  QCoro::Task<> updateGuestVisibleChannels(std::vector<std::string> channelIds);
  QCoro::Task<> refreshDetails();
  void updateCommunity(const std::function<models::CommunityStruct(const models::CommunityStruct&)>& change);
  void updateCommunityOwner(const std::string& ownerId);
  void muteMemberLocal(std::optional<QDateTime> until);
  QCoro::Task<> muteMember(std::string userId, Json body);
  QCoro::Task<> unMuteMember(std::string userId);
  QCoro::Task<models::ChannelPtr> createChannel(Json body, bool select);
  QCoro::Task<> addChannel(models::ChannelPtr channel);
  QCoro::Task<> copyChannel(Json body);
  QCoro::Task<> deleteChannel(std::string communityId, std::string channelId);
  void updateAllChannels(const std::string& categoryId);
  void updateChannel(models::ChannelPtr channel);
  void updateChannelInfo(const models::ChannelPtr& channel, const Json& changes);
  int64_t maxChannelPosition(int kindCode) const;
  QCoro::Task<> communitiesBatchPosition(Json body);
  QCoro::Task<std::vector<models::RoleTemplateStruct>> communityTemplates();
  void clearVisitorData();

  // The fields a settings save changes, as applied locally (pure: tests).
  static models::CommunityStruct applyChanges(const models::CommunityStruct& current, const Json& changes);
  // A channel with the changed fields applied (pure: tests).
  static models::ChannelPtr applyChannelInfo(const models::ChannelPtr& channel, const Json& changes);

 private:
  const models::CommunityStruct& required() const;
  CommunityKey key_;
};

extern const provider::NotifierFamily<Community, CommunityKey> communityProvider;

}  // namespace korvella::bl

template <>
struct std::hash<korvella::bl::CommunityKey> {
  size_t operator()(const korvella::bl::CommunityKey& k) const noexcept {
    return std::hash<std::string>{}(k.communityId) * 2 + size_t(k.allowRequest);
  }
};

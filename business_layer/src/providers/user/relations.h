// The signed-in user's friends and blocked users, persisted under
// "relationship", with the per-user answers the screens read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/relation_records.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// Spelled as the stored form's owner has always spelled it.
struct RelatioshipState {
  std::vector<std::string> blockedUsers;
  std::vector<std::string> friends;
  std::string search;

  static RelatioshipState fromJson(const nlohmann::ordered_json& json);
  nlohmann::ordered_json toJson() const;
  bool operator==(const RelatioshipState&) const = default;
};

// What relations reach that lives elsewhere. Defaults: the event socket's
// flag; nothing to update in the request lists.
struct RelationHooks {
  std::function<bool()> socketConnected;
  // After the service accepted a block: reload the request counts and update
  // the open request lists.
  std::function<void(provider::Container&, const std::string& userId)> afterBlock;
};
RelationHooks& relationHooks();

class Relationship : public provider::AsyncNotifier<RelatioshipState> {
 public:
  QCoro::Task<RelatioshipState> build(provider::Ref& ref) override;

  QCoro::Task<> addFriend(std::string userId);
  QCoro::Task<> deleteFriend(std::string userId);
  QCoro::Task<> unblock(std::string userId);
  QCoro::Task<> updateBlockUser(models::UserStruct user);
  void updateBlockUserId(const std::string& userId);
  QCoro::Task<> updateBlockMeByUserId(std::string userId);

  QCoro::Task<> block(models::UserStruct user);
  QCoro::Task<> userUnblock(std::string userId);
  QCoro::Task<> userDeleteFriend(std::string userId);

 private:
  using Change = std::function<void(RelatioshipState&)>;
  QCoro::Task<> applyLocally(std::string userId, Change change, std::optional<models::RelationType> relation);
};

extern const provider::AsyncNotifierProvider<Relationship> relationshipProvider;

class RelationshipApply : public provider::Notifier<RelatioshipState> {
 public:
  using State = RelatioshipState;
  State build(provider::Ref& ref) override;
};
extern const provider::NotifierProvider<RelationshipApply> relationshipApplyProvider;

extern const provider::ProviderFamily<bool, std::string> isFriendProvider;
extern const provider::ProviderFamily<bool, std::string> isBlockedProvider;
extern const provider::ProviderFamily<models::RelationType, std::string> relationshipWithUserProvider;
extern const provider::FutureProviderFamily<std::vector<models::UserStruct>, std::string> mutualFriendsProvider;

}  // namespace korvella::bl

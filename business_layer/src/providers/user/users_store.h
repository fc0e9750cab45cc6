// One live record per user id: seeded from the preloaded users, merged with
// records arriving from elsewhere, changed by the signed-in user's edits and
// written through to the `users` table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/user_mapper.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using UserState = std::optional<models::UserStruct>;

class User : public provider::Notifier<UserState> {
 public:
  using State = UserState;
  explicit User(std::string userId) : userId_(std::move(userId)) {}
  State build(provider::Ref& ref) override;

  // Takes the relation, bot commands, join times, introduction, banner and
  // NFT avatar the given record has; every other field stays.
  QCoro::Task<> setUserPartial(models::UserStruct user);
  // Replaces the record (keeping the known relation when it has none) and stores it.
  void insertUser(models::UserStruct user);
  // Fetches the users of `userIds` the database does not hold, 50 per request,
  // and merges each into its own store.
  QCoro::Task<> saveUserInfoPatch(std::vector<std::string> userIds);
  // Applies the present columns to the record and to the row; nothing when equal.
  QCoro::Task<> patchUser(db::UsersCompanion companion);
  QCoro::Task<> updateRelation(std::optional<models::RelationType> relation);
  QCoro::Task<> updateFields(std::function<models::UserStruct(const models::UserStruct&)> change);
  QCoro::Task<> updatePhoneDiscoverable(bool discoverable);
  QCoro::Task<> changeUsername(std::string password, std::string username);

  // Ids per request of saveUserInfoPatch.
  static constexpr size_t kPatchSlice = 50;

 private:
  std::string userId_;
};

extern const provider::NotifierFamily<User, std::string> userProvider;

}  // namespace korvella::bl

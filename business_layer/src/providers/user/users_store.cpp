#include "business_layer/src/providers/user/users_store.h"

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/phone_hash.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/account_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/users_dao.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/database/sql/table.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierFamily<User, std::string> userProvider{"userProvider"};

namespace {
template <class T>
void takeWhenSet(std::optional<T>& field, const std::optional<T>& given) {
  if (given) field = given;
}

void storeUser(const models::UserStruct& user) {
  try {
    db::currentDatabase().usersDao().insertUser(user);
  } catch (const std::exception& e) {
    log::info(std::string("Failed to store user: ") + e.what());
  }
}

QCoro::Task<dal::HttpResult<std::vector<models::UserStruct>>> fetchSlice(std::string ids) {
  const api::AccountApi api(dal::dio());
  co_return co_await api.getUserInfoListWithAutoRetry(std::move(ids));
}
// Acknowledgement answers may come without data; only the status counts.
QCoro::Task<dal::HttpResult<api::Json>> acknowledged(QCoro::Task<dal::HttpResult<api::Json>> pending) {
  dal::HttpResult<api::Json> result = co_await std::move(pending);
  if (result.status && !result.data) result.data = api::Json();
  co_return result;
}
}  // namespace

User::State User::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  const models::UserStruct* found = db::Preloader::users.findOnly(userId_);
  return found ? State(*found) : State();
}

QCoro::Task<> User::setUserPartial(models::UserStruct user) {
  const State& current = state();
  if (!current) {
    insertUser(std::move(user));
    co_return;
  }
  models::UserStruct merged = *current;
  takeWhenSet(merged.relation, user.relation);
  takeWhenSet(merged.botCommands, user.botCommands);
  takeWhenSet(merged.joinedAt, user.joinedAt);
  takeWhenSet(merged.introduction, user.introduction);
  takeWhenSet(merged.bannerColor, user.bannerColor);
  takeWhenSet(merged.bannerImage, user.bannerImage);
  takeWhenSet(merged.communityJoinedAt, user.communityJoinedAt);
  takeWhenSet(merged.avatarNft, user.avatarNft);
  insertUser(std::move(merged));
}

void User::insertUser(models::UserStruct user) {
  if (!user.relation && state()) user.relation = state()->relation;
  setState(user);
  storeUser(user);
}

QCoro::Task<> User::saveUserInfoPatch(std::vector<std::string> userIds) {
  const std::vector<std::string> unsaved =
      co_await db::currentDatabase().usersDao().getUnSavedUsers(std::move(userIds));
  if (unsaved.empty()) co_return;
  // Every slice is requested before any answer is awaited.
  std::vector<QCoro::Task<dal::HttpResult<std::vector<models::UserStruct>>>> pending;
  for (size_t i = 0; i < unsaved.size(); i += kPatchSlice) {
    std::string ids;
    for (size_t j = i; j < std::min(unsaved.size(), i + kPatchSlice); ++j) ids += (ids.empty() ? "" : ",") + unsaved[j];
    pending.push_back(fetchSlice(std::move(ids)));
  }
  auto& container = ref().container();
  for (auto& task : pending) {
    dal::HttpResult<std::vector<models::UserStruct>> result;
    try {
      result = co_await std::move(task);
    } catch (const std::exception& e) {
      log::info(std::string("Failed to fetch users: ") + e.what());
      continue;
    }
    if (result.code != 1000 || !result.data || result.data->empty()) continue;
    for (auto& user : *result.data) {
      const std::string id = user.userId;
      co_await container.notifier(userProvider(id)).setUserPartial(std::move(user));
    }
  }
}

QCoro::Task<> User::patchUser(db::UsersCompanion companion) {
  const State& current = state();
  models::UserStruct next;
  if (!current) {
    next = db::UserCompanionX::toUser(companion);
  } else {
    next = db::UserCompanionX::mergeIntoUser(companion, *current);
    if (next == *current) co_return;
  }
  setState(next);
  std::vector<db::SqlValue> whereArgs;
  whereArgs.emplace_back(userId_);
  db::SqlStatement update = db::updateStatement(db::tables::users(), companion.toValues(), "user_id = ?", whereArgs);
  co_await db::currentDatabase().sql().execute(std::move(update));
}

QCoro::Task<> User::updateRelation(std::optional<models::RelationType> relation) {
  db::UsersCompanion companion;
  companion.userId = userId_;
  companion.relation = db::Slot<models::RelationType>::of(relation);
  co_await patchUser(std::move(companion));
}

QCoro::Task<> User::updateFields(std::function<models::UserStruct(const models::UserStruct&)> change) {
  if (!state()) co_return;
  models::UserStruct next = change(*state());
  setState(next);
  storeUser(next);
}

QCoro::Task<> User::updatePhoneDiscoverable(bool discoverable) {
  api::PhoneDiscoverableBody body;
  body.discoverable = discoverable;
  const api::AccountApi api(dal::dio());
  co_await toastError(acknowledged(AccountApiPhoneHashX::setPhoneDiscoverableWithPhoneHash(api, std::move(body))));
  std::function<models::UserStruct(const models::UserStruct&)> change = [discoverable](const models::UserStruct& u) {
    models::UserStruct next = u;
    next.phoneDiscoverable = discoverable;
    return next;
  };
  co_await updateFields(std::move(change));
}

QCoro::Task<> User::changeUsername(std::string password, std::string username) {
  const api::AccountApi api(dal::dio());
  co_await toastError(acknowledged(api.verifyPassword(std::move(password), "modify_username")));
  api::ModifyUserBody body;
  body.username = username;
  co_await toastError(acknowledged(api.modifyUserInfo(std::move(body))));
  std::function<models::UserStruct(const models::UserStruct&)> change = [username](const models::UserStruct& u) {
    models::UserStruct next = u;
    next.username = username;
    return next;
  };
  co_await updateFields(std::move(change));
}

}  // namespace korvella::bl

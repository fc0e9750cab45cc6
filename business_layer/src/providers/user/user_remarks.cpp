#include "business_layer/src/providers/user/user_remarks.h"

#include "boxes/src/boxes.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/user_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {
QCoro::Task<> remarksDetached(std::function<QCoro::Task<>()> make) {
  try {
    co_await make();
  } catch (const std::exception& e) {
    log::info(std::string("Failed to update the remarks: ") + e.what());
  }
}
// An acknowledgement may come without data; only its status counts.
QCoro::Task<dal::HttpResult<api::Json>> remarksAcknowledged(QCoro::Task<dal::HttpResult<api::Json>> pending) {
  dal::HttpResult<api::Json> result = co_await std::move(pending);
  if (result.status && !result.data) result.data = api::Json();
  co_return result;
}
}  // namespace

RemarkMap UserRemarkStorage::getAllRemark() {
  if (!boxes::Boxes::userRemarks) return {};
  return boxes::Boxes::userRemarks.toMap();
}

QCoro::Task<> UserRemarkStorage::setUserRemark(models::UserRemarkStruct remark) {
  const std::string key = remark.userId;
  co_await boxes::Boxes::userRemarks.put(key, remark);
}

QCoro::Task<> UserRemarkStorage::clearAllRemarks() { co_await boxes::Boxes::userRemarks.clear(); }

const provider::NotifierProvider<UserRemark> userRemarkProvider{"userRemarkProvider"};

UserRemark::State UserRemark::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  const provider::MountedToken token = ref.mounted();
  auto subscription =
      GlobalEvents::instance().subscribe<GlobalEventReady>(nullptr, [this, token](const GlobalEventReady&) {
        if (token) remarksDetached([this]() { return fetchUserRemarks(); });
      });
  ref.onDispose([subscription]() mutable { subscription.cancel(); });
  return UserRemarkStorage::getAllRemark();
}

QCoro::Task<> UserRemark::fetchUserRemarks() {
  const api::UserApi api(dal::dio());
  std::vector<models::UserRemarkStruct> list = co_await dal::maybeError(api.getUserRemarks());
  co_await UserRemarkStorage::clearAllRemarks();
  RemarkMap next;
  for (auto& r : list) {
    co_await UserRemarkStorage::setUserRemark(r);
    next[r.userId] = r;
  }
  setState(std::move(next));
}

QCoro::Task<> UserRemark::userUpdateUserRemark(models::UserRemarkStruct remark) {
  const api::UserApi api(dal::dio());
  QCoro::Task<dal::HttpResult<api::Json>> pending = api.modifyUserRemark(remark.userId, remark.remark, remark.intro);
  co_await toastError(remarksAcknowledged(std::move(pending)));
  setUserRemark(remark);
}

void UserRemark::setUserRemark(const models::UserRemarkStruct& remark) {
  remarksDetached([remark]() { return UserRemarkStorage::setUserRemark(remark); });
  RemarkMap next = state();
  next[remark.userId] = remark;
  setState(std::move(next));
}

}  // namespace korvella::bl

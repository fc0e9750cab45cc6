// The signed-in user's private remarks (an alias and a note) about other
// users: in the "user-remarks" box and on the service.
#pragma once

#include <map>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/read_state.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using RemarkMap = std::map<std::string, models::UserRemarkStruct>;

class UserRemarkStorage {
 public:
  static RemarkMap getAllRemark();
  static QCoro::Task<> setUserRemark(models::UserRemarkStruct remark);
  static QCoro::Task<> clearAllRemarks();
};

class UserRemark : public provider::Notifier<RemarkMap> {
 public:
  using State = RemarkMap;
  State build(provider::Ref& ref) override;
  // Sends the remark, then keeps it; a refusal changes nothing.
  QCoro::Task<> userUpdateUserRemark(models::UserRemarkStruct remark);
  void setUserRemark(const models::UserRemarkStruct& remark);
  // Replaces box and state with the service's remarks.
  QCoro::Task<> fetchUserRemarks();
};

extern const provider::NotifierProvider<UserRemark> userRemarkProvider;

}  // namespace korvella::bl

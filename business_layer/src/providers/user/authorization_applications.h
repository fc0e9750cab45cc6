// The open-platform applications the signed-in user has authorised: paged 20
// at a time over the last listed "app_id", optionally filtered by a keyword,
// and the withdrawal of one authorisation.
//
// A first page that fails (build, refresh, search) becomes the provider's error
// value; a following page that fails keeps the list and sets hasLoadMoreError.
// Results of a superseded search or of a disposed notifier are dropped.
#pragma once

#include <QtCore/QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/app_store.h"
#include "provider/src/async.h"

namespace korvella::bl {

struct AuthorizedApplication {
  models::UserAuthorizedAppResult appResult;
  QDateTime authorizedAt;
  bool operator==(const AuthorizedApplication&) const = default;
};

struct AuthorizationApplicationsState {
  std::vector<AuthorizedApplication> applications;
  bool hasMore = false;
  bool isLoadingMore = false;
  bool hasLoadMoreError = false;

  struct Changes {
    std::optional<std::vector<AuthorizedApplication>> applications;
    std::optional<bool> hasMore, isLoadingMore, hasLoadMoreError;
  };
  AuthorizationApplicationsState copyWith(const Changes& c) const;
  bool operator==(const AuthorizationApplicationsState&) const = default;
};

// "created_at" below 10^12 counts as seconds, anything else as milliseconds.
QDateTime applicationCreatedAt(int64_t createdAt);
// The id as a paging cursor or a path segment: decimal digits only, else nothing.
std::optional<int64_t> applicationIdNumber(const std::string& appId);

class AuthorizationApplicationsNotifier : public provider::AsyncNotifier<AuthorizationApplicationsState> {
 public:
  static constexpr int kPageSize = 20;

  QCoro::Task<AuthorizationApplicationsState> build(provider::Ref& ref) override;
  QCoro::Task<> loadMore();
  QCoro::Task<> refresh();
  // Trims `keyword`; an unchanged keyword does nothing.
  QCoro::Task<> search(std::string keyword);
  // Fails (and changes nothing) when the service refuses or the id is not decimal; no request then.
  QCoro::Task<> revoke(AuthorizedApplication application);
  bool hasKeyword() const { return !keyword_.empty(); }
  const std::string& keyword() const { return keyword_; }

 private:
  std::string keyword_;
  bool loadingMore_ = false;
};

extern const provider::AsyncNotifierProvider<AuthorizationApplicationsNotifier> authorizationApplicationsProvider;

}  // namespace korvella::bl

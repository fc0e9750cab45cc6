// Sent and received friend requests, paged 50 at a time, and the persisted
// numbers of pending requests in each direction.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_types.h"
#include "data_access_layer/src/models/relation_records.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using models::FriendRequestDirection;
using models::FriendRequestStruct;
using models::RelationshipStatus;

// One list page view's state; all items are kept in one page with key 0.
struct FriendRequestPages {
  // Empty until the first page or a local item arrives; from then on it has exactly one element,
  // into which each further page is merged.
  std::vector<std::vector<FriendRequestStruct>> pages;
  // Parallel to pages: {0} as soon as the single page exists.
  std::vector<int> keys;
  // Set by a failed load and cleared when fetchNextPage starts again; items loaded earlier remain.
  std::exception_ptr error;
  // True by default, so the state made for a failed first page still lets fetchNextPage run.
  bool hasNextPage = true;
  bool isLoading = false;

  // Returns a copy, so callers can change it or move from it without touching the state.
  std::vector<FriendRequestStruct> items() const {
    return pages.empty() ? std::vector<FriendRequestStruct>{} : pages.front();
  }
  // exception_ptr compares the exception object and not its text: two separate failures with the
  // same message are unequal.
  bool operator==(const FriendRequestPages& o) const {
    return pages == o.pages && keys == o.keys && error == o.error && hasNextPage == o.hasNextPage &&
           isLoading == o.isLoading;
  }
};

// One notifier per direction, which is the family's key. The instance methods change that
// direction's list; the static ones take the container because they also reach counts, users and
// relations, and they work without an open list.
class FriendRequest : public provider::Notifier<FriendRequestPages> {
 public:
  using State = FriendRequestPages;
  // Has to equal the service's page size, since a page with this many items is taken to mean that
  // more follow.
  static constexpr size_t kPageSize = 50;

  explicit FriendRequest(FriendRequestDirection direction) : direction_(direction) {}
  State build(provider::Ref& ref) override;
  void fetchNextPage();
  void persistUsers(const std::vector<FriendRequestStruct>& requests);
  void block(const std::string& userId);

  static QCoro::Task<> sendRequest(provider::Container& c, models::UserStruct user, bool callService,
                                   models::AddFriendFrom from = models::AddFriendFrom::unknown,
                                   std::optional<std::string> remark = {},
                                   std::optional<std::string> verification = {});
  static QCoro::Task<> receiveRequest(provider::Container& c, models::UserStruct user,
                                      std::optional<std::string> verification);
  static QCoro::Task<> syncRequestResult(provider::Container& c, std::string userId, FriendRequestDirection direction,
                                         RelationshipStatus status);
  static QCoro::Task<> cancelSentRequest(provider::Container& c, std::string userId);
  static QCoro::Task<> handleReceivedFriendRequest(provider::Container& c, std::string userId, bool accept);

  void addItem(const models::UserStruct& user, models::AddFriendFrom from, std::optional<std::string> validation);
  void updateItemType(const std::string& userId, RelationshipStatus status);
  void removeItem(const std::string& userId);

 private:
  static QCoro::Task<> recordPendingRequest(provider::Container& c, models::UserStruct user,
                                            std::optional<std::string> verification, FriendRequestDirection direction,
                                            models::AddFriendFrom from);
  void requestPage(int64_t page, bool append);
  FriendRequestDirection direction_;
  // The page to ask for next, counted from 1.
  int64_t nextPage_ = 1;
};

extern const provider::NotifierFamily<FriendRequest, FriendRequestDirection> friendRequestProvider;

// Holds the pending counts of both directions. When storage is available, the observer set up in
// build saves each settled value, so the step methods need no storage code.
class NumFriendRequest : public provider::AsyncNotifier<models::NumFriendRequestStruct> {
 public:
  QCoro::Task<models::NumFriendRequestStruct> build(provider::Ref& ref) override;
  QCoro::Task<> increaseReceived();
  QCoro::Task<> increaseSent();
  QCoro::Task<> decreaseReceived();
  QCoro::Task<> decreaseSent();

 private:
  QCoro::Task<> update(std::function<models::NumFriendRequestStruct(models::NumFriendRequestStruct)> change);
  // Null until the first fetch starts.
  std::shared_ptr<dal::CancelToken> cancel_;
};

extern const provider::AsyncNotifierProvider<NumFriendRequest> numFriendRequestProvider;

// Connects Relationship.block to the counts and the open request lists.
void installFriendRequestLinks();

}  // namespace korvella::bl

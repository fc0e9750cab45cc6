// The post lists of the circle screens: a circle's feed by tab and topic,
// the signed-in user's own posts, one user's posts in a circle, and the
// circle search view. The feeds load 20 posts a page.
#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::bl {

inline constexpr int64_t kCirclePageSize = 20;

struct CircleListState {
  std::vector<models::PostPtr> list;  // server order, one post per id
  std::optional<int64_t> total;
  int64_t page = 1;
  PageStatus pageStatus = PageStatus::hasMore;

  // Keeps `total`.
  CircleListState copyWith(std::optional<std::vector<models::PostPtr>> list = std::nullopt,
                           std::optional<int64_t> page = std::nullopt,
                           std::optional<PageStatus> pageStatus = std::nullopt) const;
  bool operator==(const CircleListState&) const = default;
};

struct CircleListKey {
  std::string circleId;
  models::CircleListType type = models::CircleListType::publish;
  std::optional<std::string> topicId;
  bool operator==(const CircleListKey&) const = default;
  auto operator<=>(const CircleListKey&) const = default;
  std::string toString() const;
};

// The community of the own posts; absent: every community.
struct CircleMyListKey {
  std::optional<std::string> communityId;
  bool operator==(const CircleMyListKey&) const = default;
  auto operator<=>(const CircleMyListKey&) const = default;
  std::string toString() const { return communityId.value_or("null"); }
};

struct UserCircleListKey {
  std::string circleId;
  std::string userId;
  bool operator==(const UserCircleListKey&) const = default;
  auto operator<=>(const UserCircleListKey&) const = default;
  std::string toString() const { return circleId + ", " + userId; }
};

class CircleList : public provider::AsyncNotifier<CircleListState> {
 public:
  explicit CircleList(CircleListKey key) : key_(std::move(key)) {}
  QCoro::Task<CircleListState> build(provider::Ref& ref) override;

  models::CircleListType type() const { return key_.type; }
  const std::optional<std::string>& topicId() const { return key_.topicId; }
  bool isFirstTab() const { return key_.type == models::CircleListType::publish && !key_.topicId; }

  QCoro::Task<std::vector<models::PostPtr>> loadRemoteData(std::optional<int64_t> page = std::nullopt);
  QCoro::Task<> loadData();
  QCoro::Task<> updatePost(models::PostPtr post);
  QCoro::Task<> deletePost(std::string postId);
  QCoro::Task<> keepOnlyFirstPage();

 private:
  // Fills in the topics and registers every author and mentioned user.
  QCoro::Task<> prepare(const std::vector<models::PostPtr>& posts);
  CircleListKey key_;
};

// What the own-posts and user-post lists share: the event subscription and
// paging on `total`-carrying answers.
class EventFedCircleList : public provider::AsyncNotifier<CircleListState> {
 public:
  QCoro::Task<> loadMore();

 protected:
  virtual QCoro::Task<CircleListState> fetch(std::optional<int64_t> page) = 0;
  virtual bool accepts(provider::Ref& ref, const GlobalEventCircleOperate& event) = 0;
  // Subscribes for the life of the provider, then loads the first page.
  QCoro::Task<CircleListState> buildFeed(provider::Ref& ref);
  void updatePostInPlace(const models::PostPtr& post);
  void deletePostInPlace(const std::string& postId);
};

class CircleMyList : public EventFedCircleList {
 public:
  explicit CircleMyList(CircleMyListKey key) : communityId_(std::move(key.communityId)) {}
  QCoro::Task<CircleListState> build(provider::Ref& ref) override;

 protected:
  QCoro::Task<CircleListState> fetch(std::optional<int64_t> page) override;
  bool accepts(provider::Ref& ref, const GlobalEventCircleOperate& event) override;

 private:
  std::optional<std::string> communityId_;
  api::CircleApi api_{dal::dio()};
};

class UserCircleList : public EventFedCircleList {
 public:
  explicit UserCircleList(UserCircleListKey key) : key_(std::move(key)) {}
  QCoro::Task<CircleListState> build(provider::Ref& ref) override;
  const std::string& circleId() const { return key_.circleId; }
  const std::string& userId() const { return key_.userId; }
  QCoro::Task<models::UserPostListResult> loadRemoteData(std::optional<int64_t> page = std::nullopt);

 protected:
  QCoro::Task<CircleListState> fetch(std::optional<int64_t> page) override;
  bool accepts(provider::Ref& ref, const GlobalEventCircleOperate& event) override;

 private:
  UserCircleListKey key_;
  api::CircleApi api_{dal::dio()};
};

struct CircleSearchListState {
  std::string keyword;
  std::vector<models::PostPtr> posts;
};

// Searches the posts the circle's feeds already hold: no search request exists.
class CircleSearchList : public provider::Notifier<CircleSearchListState> {
 public:
  explicit CircleSearchList(std::string circleId) : circleId_(std::move(circleId)) {}
  CircleSearchListState build(provider::Ref& ref) override;
  QCoro::Task<> searchData(std::string keyword, bool loadMore = false);

  // The wait before a search runs; tests shorten it.
  static std::chrono::milliseconds& searchDelay();

 private:
  std::vector<models::PostPtr> heldMatches(const QString& keyword);
  std::string circleId_;
};

extern const provider::AsyncNotifierFamily<CircleList, CircleListKey> circleListProvider;
extern const provider::AsyncNotifierFamily<CircleMyList, CircleMyListKey> circleMyListProvider;
extern const provider::AsyncNotifierFamily<UserCircleList, UserCircleListKey> userCircleListProvider;
extern const provider::NotifierFamily<CircleSearchList, std::string> circleSearchListProvider;

}  // namespace korvella::bl

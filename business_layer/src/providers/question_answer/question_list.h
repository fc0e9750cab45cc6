// The questions of a question channel in three lists (all, featured,
// favourites), with a resolved filter and an order. One record per list,
// changed in place.
#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/circle/post_detail_state.h"
#include "data_access_layer/src/models/content/question.h"
#include "provider/src/async.h"

namespace korvella::bl {

enum class QuestionOrderType { latest, earliest, mostAsk };
std::string questionOrderText(QuestionOrderType order);  // "latest", "earliest", "most_ask"

// What a refresh or next-page load tells the list's pull and load-more control.
enum class LoadResult { success, noMore, fail };

struct QuestionListState {
  std::vector<models::QuestionPostPtr> list;
  int64_t page = 1;  // the next page to request
  std::optional<bool> resolve;  // absent: every question
  QuestionOrderType order = QuestionOrderType::latest;
  // Told of every row change of `list`, before the state is notified.
  std::function<void(const RowChange&)> rowsChanged;
  void tell(const RowChange& rows) {
    if (rowsChanged && rows.count) rowsChanged(rows);
  }
};

struct QuestionListKey {
  std::string channelId;
  models::QuestionListType type = models::QuestionListType::all;
  bool operator==(const QuestionListKey&) const = default;
  auto operator<=>(const QuestionListKey&) const = default;
  std::string toString() const;
};

class QuestionList : public provider::AsyncNotifier<std::shared_ptr<QuestionListState>> {
 public:
  explicit QuestionList(QuestionListKey key) : key_(std::move(key)) {}
  QCoro::Task<std::shared_ptr<QuestionListState>> build(provider::Ref& ref) override;
  const std::string& channelId() const { return key_.channelId; }
  models::QuestionListType type() const { return key_.type; }

  QCoro::Task<models::QuestionPostList> loadRemoteData(QuestionOrderType order, int64_t page,
                                                       std::optional<bool> resolve = std::nullopt);
  // Appends the questions `target` does not hold; gives how many.
  static size_t addData(std::vector<models::QuestionPostPtr>& target, const std::vector<models::QuestionPostPtr>& more);
  // A load whose list was dropped while its page was out gives `fail` and touches nothing.
  QCoro::Task<LoadResult> loadData(bool isInit = true);
  // Ends once the list of the new filter is loaded.
  QCoro::Task<> updateOrder(std::optional<bool> resolve, std::optional<QuestionOrderType> order = std::nullopt);
  QCoro::Task<> updatePost(models::QuestionPostPtr question);
  QCoro::Task<> deletePost(std::string postId);

 private:
  QuestionListKey key_;
  // Goes with the notifier: a page answering after the container dropped the list finds it gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

extern const provider::AsyncNotifierFamily<QuestionList, QuestionListKey> questionListProvider;

}  // namespace korvella::bl

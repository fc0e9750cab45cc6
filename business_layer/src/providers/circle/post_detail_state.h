// The state of a post detail screen: the post, a flat list of its comments in
// which each top-level comment is followed by its replies, and the paging of
// both. One record per detail, changed in place; every change of `comments`
// is also told by rows so a list model never resets.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/content/post.h"
#include "data_access_layer/src/models/content/question.h"
#include "provider/src/async.h"

namespace korvella::bl {

using CommentPtr = std::shared_ptr<models::CommentModel>;

// The wait before a sending comment shows its busy state; tests change it.
std::chrono::milliseconds& commentSendingDelay();

struct CommentPageInfo {
  bool hasMore = false;
  int64_t page = 1;  // the next reply page to request
  bool isLoading = false;
};

// `count` rows from `first` were inserted, removed or changed.
struct RowChange {
  enum class Kind { inserted, removed, changed };
  Kind kind;
  int first;
  int count;
};

template <class P>
struct PostDetailState {
  std::optional<P> model;
  std::vector<CommentPtr> comments;
  bool hasMore = true;
  int64_t page = 1;  // the next page of top-level comments
  bool isLoading = true;
  std::map<std::string, CommentPageInfo> subCommentPages;
  std::unordered_map<std::string, CommentPtr> commentMap;
  std::map<std::string, bool> expandedComments;  // written by the screens only
  bool missing = false;
  bool jumped = false;
  std::optional<std::string> jumpCommentId;
  // Told of every row change of `comments`, before the state is notified.
  std::function<void(const RowChange&)> rowsChanged;

  bool topComment() const { return jumpCommentId && !jumpCommentId->empty(); }
  void refresh() {
    page = 1;
    subCommentPages.clear();
    commentMap.clear();
    expandedComments.clear();
    const int n = static_cast<int>(comments.size());
    comments.clear();
    if (n) tell({RowChange::Kind::removed, 0, n});
  }

  void insertAt(size_t at, CommentPtr c) {
    comments.insert(comments.begin() + static_cast<std::ptrdiff_t>(at), std::move(c));
    tell({RowChange::Kind::inserted, static_cast<int>(at), 1});
  }
  // Removes every comment `drop` accepts, telling each run of removed rows.
  template <class F>
  void removeWhere(F drop) {
    for (size_t i = comments.size(); i-- > 0;) {
      if (!drop(*comments[i])) continue;
      size_t first = i;
      while (first > 0 && drop(*comments[first - 1])) --first;
      for (size_t k = first; k <= i; ++k) commentMap.erase(comments[k]->commentId);
      comments.erase(comments.begin() + static_cast<std::ptrdiff_t>(first),
                     comments.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      tell({RowChange::Kind::removed, static_cast<int>(first), static_cast<int>(i - first + 1)});
      i = first;
    }
  }
  // The row just after the comment of `id`; absent when it is not shown.
  std::optional<size_t> indexAfter(const std::string& id) const {
    for (size_t i = 0; i < comments.size(); ++i)
      if (comments[i]->commentId == id) return i + 1;
    return std::nullopt;
  }
  // A like or send state changes one row many times between inserts, so its row comes from an index rebuilt
  // only after rows moved, not from a scan of every comment.
  void changed(const CommentPtr& c) {
    if (!c) return;
    if (rowIndexStale_) {
      rowIndex_.clear();
      for (size_t i = 0; i < comments.size(); ++i) rowIndex_.emplace(comments[i].get(), i);
      rowIndexStale_ = false;
    }
    const auto it = rowIndex_.find(c.get());
    if (it != rowIndex_.end() && it->second < comments.size() && comments[it->second] == c) {
      tell({RowChange::Kind::changed, static_cast<int>(it->second), 1});
      return;
    }
    // Not indexed (the list was changed without a row tell): the scan still finds it.
    for (size_t i = 0; i < comments.size(); ++i)
      if (comments[i] == c) {
        rowIndexStale_ = true;
        tell({RowChange::Kind::changed, static_cast<int>(i), 1});
      }
  }
  void tell(const RowChange& rows) {
    if (rows.kind != RowChange::Kind::changed) rowIndexStale_ = true;
    if (rowsChanged) rowsChanged(rows);
  }
  // Rows by comment, valid until rows are inserted or removed.
  std::unordered_map<const models::CommentModel*, size_t> rowIndex_;
  bool rowIndexStale_ = true;
};

// Whether a comment is the id or one of its replies, one or two levels down.
inline bool underComment(const models::CommentModel& c, const std::set<std::string>& ids) {
  return ids.count(c.commentId) || (c.quoteL1 && ids.count(*c.quoteL1)) || (c.quoteL2 && ids.count(*c.quoteL2));
}

// What the three detail notifiers share: the first load with its codes of
// missing content, comment and reply paging, the jump to a comment and
// inserting without repeats. `P` is the post, question or answer record.
template <class P>
class PostDetailNotifier : public provider::AsyncNotifier<std::shared_ptr<PostDetailState<P>>> {
 public:
  using State = PostDetailState<P>;
  using StatePtr = std::shared_ptr<State>;

  QCoro::Task<> loadAllData(StatePtr state, bool isRefresh = false);
  QCoro::Task<> refreshAllData();
  QCoro::Task<> loadCommentList();
  QCoro::Task<> loadSubCommentList(std::string commentId, size_t insertIndex);
  QCoro::Task<> loadJumpComment(std::string commentId);
  void handleList(State& state, const std::vector<models::CommentModel>& list);
  void insertCommentList(State& state, const std::vector<models::CommentModel>& list,
                         std::optional<size_t> insertIndex = std::nullopt);

  virtual QCoro::Task<P> loadRemoteDetail() = 0;
  virtual QCoro::Task<std::vector<models::CommentModel>> loadRemoteComments(std::optional<int64_t> page) = 0;
  virtual QCoro::Task<std::vector<models::CommentModel>> loadRemoteSubComments(std::string commentId,
                                                                                int64_t page) = 0;
  virtual QCoro::Task<models::CommentModel> loadRemoteComment(std::string commentId) = 0;
  // Announces a change of the loaded post on the bus; nothing before it loaded.
  virtual void fireEvent(OperateType kind);
  // Registers a user with the user state and the roles of the content's community.
  void setUserAndRoles(const models::UserStruct& user);

 protected:
  // How the first load ends on a refusal: the content is gone, or a placeholder stands in.
  struct MissingCodes {
    std::set<int> missing;
    std::set<int> placeholder;
    bool fireDelete = true;
    std::string logText = "d-aze loadAllData error: ";
  };
  // Whether a comment with embedded replies gets reply paging.
  virtual bool opensReplies(const models::CommentModel& c) const { return !c.quoteL1 || c.quoteL1->empty(); }
  virtual MissingCodes missingCodes() const = 0;
  // The model's users to register after a load: its author and mentioned users.
  virtual void registerModel(const P& model);
  // The channel the content belongs to.
  virtual const std::string& contentChannelId() const = 0;
  // Shows `comment` (inserted at `insertAt`; already shown when absent), uploads its
  // attachments and sends it; `sent` then takes in the stored record.
  QCoro::Task<> sendShown(CommentPtr comment, std::optional<size_t> insertAt);
  virtual QCoro::Task<models::CommentModel> sendRemoteComment(const models::SendCommentsBody& body) = 0;
  virtual void commentSent(State& state, const CommentPtr& comment, const models::CommentModel& stored) = 0;
  // A new record; its first load runs before the value is given.
  QCoro::Task<StatePtr> buildState();
  // The record, once the first load has ended (a failed one raises).
  StatePtr current() { return this->state().value(); }
  void notify() { this->notifyListeners(); }
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // a late timer finds it gone

 private:
  void insertComments(State& state, const std::vector<const models::CommentModel*>& list,
                      std::optional<size_t> insertIndex);
  std::unordered_set<std::string> registered_;  // the users registered since the last load
};

}  // namespace korvella::bl

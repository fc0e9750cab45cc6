// The operations of one circle post or question over the content services: pinning, its settings and
// deleting it, with the record kept in step.
#pragma once

#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/post.h"

namespace korvella::share {

struct PostSetting {
  std::optional<models::PostVisible> display;
  // Seconds the heat ends past its present end (or past now); 0 ends it.
  std::optional<int64_t> hotTime;
  // A circle post: 1 hides it from ordinary members, 0 shows it. A question: 1 features it, 0 stops.
  std::optional<int64_t> recommend;
};

// The post menu's operations on a circle post or a question. While a screen holds the post's detail loaded, the
// detail's own operations run, so its record and the lists holding the post follow.
class PostDetail {
 public:
  PostDetail(models::PostModel post, bool isQuestion, bool pinned)
      : post_(std::move(post)), isQuestion_(isQuestion), pinned_(pinned) {}

  const models::PostModel& post() const { return post_; }
  bool isQuestion() const { return isQuestion_; }
  bool pinned() const { return pinned_; }

  // A circle post's refusal is toasted by the notifier; a question's only raises. Both raise.
  QCoro::Task<> topPost(bool top);
  // A refusal is toasted and raised; the record is left as it was.
  QCoro::Task<> modifyPostSetting(PostSetting setting);
  QCoro::Task<> deletePost();

 private:
  models::PostModel post_;
  bool isQuestion_;
  bool pinned_;
};

// The heat end a hotTime moves to: past the stored end while it is set, else past now; none for 0.
std::optional<int64_t> movedHeatEnd(std::optional<int64_t> recommendAt, int64_t hotTime, int64_t nowSeconds);

}  // namespace korvella::share

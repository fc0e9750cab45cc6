#include "app/components/sheets/share/src/post_detail.h"

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/circle/circle_detail.h"
#include "business_layer/src/providers/question_answer/question_detail.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/api/question_answer_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::share {

namespace {

// A refusal raises without a toast.
template <class T>
QCoro::Task<> raising(QCoro::Task<dal::HttpResult<T>> pending) {
  const dal::HttpResult<T> result = co_await std::move(pending);
  if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
}

int64_t nowSeconds() { return models::SystemTime::instance().now().toSecsSinceEpoch(); }

}  // namespace

// Named, not anonymous: the operations' coroutine frames hold it.
namespace held_detail {

// The open detail of a post, kept alive while an operation runs on it.
struct HeldDetail {
  provider::Subscription keep;
  bl::PostDetailBase* detail = nullptr;
};

template <class P>
std::optional<HeldDetail> hold(provider::Container& root, const P& family) {
  // Only a loaded record someone holds: asking must not start a fetch.
  if (!root.exists(family) || !root.read(family).hasValue()) return std::nullopt;
  HeldDetail held{root.listen(family, [](const auto*, const auto&) {}), nullptr};
  held.detail = &root.notifier(family);
  return held;
}

// The post's detail when a screen holds it loaded: its own operations then keep its record and the lists in step.
std::optional<HeldDetail> heldDetail(const models::PostModel& post, bool isQuestion) {
  auto* root = provider::Container::root();
  if (!root) return std::nullopt;
  if (isQuestion) return hold(*root, bl::question_answer::questionDetailProvider({post.channelId, post.postId}));
  return hold(*root, bl::circle::circleDetailProvider({post.channelId, post.postId}));
}

}  // namespace held_detail

using held_detail::heldDetail;

namespace {
// Tells the circle lists holding the post of a change made without its detail (questions reload their lists).
void announce(const models::PostModel& post, bl::OperateType kind) {
  GlobalEventCircleOperate event;
  event.postId = post.postId;
  event.post = std::make_shared<const models::PostModel>(post);
  event.operation = kind;
  event.channelId = post.channelId;
  GlobalEvents::instance().fire(std::move(event));
}
}  // namespace

std::optional<int64_t> movedHeatEnd(std::optional<int64_t> recommendAt, int64_t hotTime, int64_t now) {
  if (hotTime == 0) return std::nullopt;
  const int64_t from = recommendAt.value_or(0) > 0 ? *recommendAt : now;
  return from + hotTime;
}

QCoro::Task<> PostDetail::topPost(bool top) {
  const std::string channel = post_.channelId, id = post_.postId;
  if (auto held = heldDetail(post_, isQuestion_)) {
    co_await held->detail->topPost(top);
  } else if (isQuestion_) {
    // The one pin request toggles on the service's side.
    const api::QuestionAnswerApi api(dal::dio());
    co_await raising(api.postTop(channel, id));
  } else {
    const api::CircleApi api(dal::dio());
    // Not a conditional between two awaits: GCC 12 miscompiles that.
    auto request = top ? api.postTop(channel, id) : api.postCancelTop(channel, id);
    co_await bl::toastErrorStatus(std::move(request));
  }
  pinned_ = top;
  post_.top = top;
}

QCoro::Task<> PostDetail::modifyPostSetting(PostSetting s) {
  const std::string channel = post_.channelId, id = post_.postId;
  const auto held = heldDetail(post_, isQuestion_);
  if (held) {
    co_await held->detail->modifyPostSetting(s.display, s.hotTime, s.recommend);
  } else if (isQuestion_) {
    const api::QuestionAnswerApi api(dal::dio());
    if (s.display) {
      models::QuestionSendBody body;
      body.display = models::postVisibleCode(*s.display);
      co_await bl::toastErrorStatus(api.editPost(channel, id, body));
    }
    if (s.recommend) co_await bl::toastErrorStatus(api.postRecommend(channel, *s.recommend == 1, id));
  } else {
    models::SendPostBody body;
    if (s.display) body.display = models::postVisibleCode(*s.display);
    if (s.hotTime) body.recommendAt = *s.hotTime;
    if (s.recommend) body.recommend = *s.recommend;
    const api::CircleApi api(dal::dio());
    co_await bl::toastErrorStatus(api.editPost(channel, id, body));
  }
  if (s.display) post_.display = *s.display;
  if (isQuestion_) {
    if (s.recommend) post_.recommendAt = *s.recommend == 1 ? std::optional<int64_t>(nowSeconds()) : std::nullopt;
    co_return;
  }
  if (s.hotTime) post_.recommendAt = movedHeatEnd(post_.recommendAt, *s.hotTime, nowSeconds());
  if (s.recommend) post_.recommend = *s.recommend == 0;
  if (!held) announce(post_, bl::OperateType::update);
}

QCoro::Task<> PostDetail::deletePost() {
  const std::string channel = post_.channelId, id = post_.postId;
  if (auto held = heldDetail(post_, isQuestion_)) {
    co_await held->detail->deletePost();
    co_return;
  }
  try {
    if (isQuestion_) {
      const api::QuestionAnswerApi api(dal::dio());
      co_await bl::toastErrorStatus(api.deletePost(channel, id));
    } else {
      const api::CircleApi api(dal::dio());
      co_await bl::toastErrorStatus(api.deletePost(channel, id));
    }
  } catch (const std::exception& e) {
    log::info(std::string("d-aze deletePost error: ") + e.what());
    throw;
  }
  if (!isQuestion_) announce(post_, bl::OperateType::delete_);
}

}  // namespace korvella::share

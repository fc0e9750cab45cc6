#include "app/components/sheets/share/src/post_detail.h"

#include "business_layer/src/providers/content_detail/content_detail.h"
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

void PostDetail::share(const std::function<void(models::PostModel&)>& change, bool deleted) const {
  auto* root = provider::Container::root();
  if (!root) return;
  const bl::DetailKey key{post_.channelId, post_.postId};
  // Only a record someone holds: writing must not start a fetch.
  if (isQuestion_) {
    if (!root->exists(bl::questionDetailProvider(key))) return;
    root->notifier(bl::questionDetailProvider(key)).update([&](bl::QuestionDetailState& s) {
      change(s.post);
      s.deleted = s.deleted || deleted;
    });
  } else {
    if (!root->exists(bl::circleDetailProvider(key))) return;
    root->notifier(bl::circleDetailProvider(key)).update([&](bl::CircleDetailState& s) {
      change(s.post);
      s.deleted = s.deleted || deleted;
    });
  }
}

std::optional<int64_t> movedHeatEnd(std::optional<int64_t> recommendAt, int64_t hotTime, int64_t now) {
  if (hotTime == 0) return std::nullopt;
  const int64_t from = recommendAt.value_or(0) > 0 ? *recommendAt : now;
  return from + hotTime;
}

QCoro::Task<> PostDetail::topPost(bool top) {
  const std::string channel = post_.channelId, id = post_.postId;
  if (isQuestion_) {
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
  share([top](models::PostModel& p) { p.top = top; });
}

QCoro::Task<> PostDetail::modifyPostSetting(PostSetting s) {
  const std::string channel = post_.channelId, id = post_.postId;
  if (isQuestion_) {
    const api::QuestionAnswerApi api(dal::dio());
    if (s.display) {
      models::QuestionSendBody body;
      body.display = models::postVisibleCode(*s.display);
      co_await bl::toastErrorStatus(api.editPost(channel, id, body));
      post_.display = *s.display;
      share([d = post_.display](models::PostModel& p) { p.display = d; });
    }
    if (s.recommend) {
      co_await bl::toastErrorStatus(api.postRecommend(channel, *s.recommend == 1, id));
      post_.recommendAt = *s.recommend == 1 ? std::optional<int64_t>(nowSeconds()) : std::nullopt;
      share([r = post_.recommendAt](models::PostModel& p) { p.recommendAt = r; });
    }
    co_return;
  }
  models::SendPostBody body;
  if (s.display) body.display = models::postVisibleCode(*s.display);
  if (s.hotTime) body.recommendAt = *s.hotTime;
  if (s.recommend) body.recommend = *s.recommend;
  const api::CircleApi api(dal::dio());
  co_await bl::toastErrorStatus(api.editPost(channel, id, body));
  if (s.display) post_.display = *s.display;
  if (s.hotTime) post_.recommendAt = movedHeatEnd(post_.recommendAt, *s.hotTime, nowSeconds());
  if (s.recommend) post_.recommend = *s.recommend == 0;
  const models::PostModel now = post_;
  share([&now](models::PostModel& p) {
    p.display = now.display;
    p.recommendAt = now.recommendAt;
    p.recommend = now.recommend;
  });
}

QCoro::Task<> PostDetail::deletePost() {
  const std::string channel = post_.channelId, id = post_.postId;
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
  share([](models::PostModel&) {}, true);
}

}  // namespace korvella::share

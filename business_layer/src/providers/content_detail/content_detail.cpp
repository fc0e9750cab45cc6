/*
 * Loads the records behind the circle post, question and answer pages, one notifier per key. Each
 * build calls its API through dal::dio(), awaits the result through dal::maybeError and wraps it
 * in the state that DetailNotifier::update later changes. A missing post or question is thrown as
 * an error, so a loaded state always has a record in it.
 */
#include "business_layer/src/providers/content_detail/content_detail.h"

#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/api/question_answer_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<CircleDetailNotifier, DetailKey> circleDetailProvider{"circleDetailProvider"};
const provider::AsyncNotifierFamily<QuestionDetailNotifier, DetailKey> questionDetailProvider{"questionDetailProvider"};
const provider::AsyncNotifierFamily<AnswerDetailNotifier, AnswerDetailKey> answerDetailProvider{
    "answerDetailProvider"};

QCoro::Task<CircleDetailState> CircleDetailNotifier::build(provider::Ref&) {
  const api::CircleApi api(dal::dio());
  const models::PostPtr post = co_await dal::maybeError(api.getPostDetail(key_.channelId, key_.postId));
  // A call that succeeds can still yield a null pointer, so this has to come before the
  // dereference below.
  if (!post) throw std::runtime_error("circle post missing");
  co_return CircleDetailState{*post};
}

QCoro::Task<QuestionDetailState> QuestionDetailNotifier::build(provider::Ref&) {
  const api::QuestionAnswerApi api(dal::dio());
  const models::QuestionPostPtr post = co_await dal::maybeError(api.getPostDetail(key_.channelId, key_.postId));
  if (!post) throw std::runtime_error("question missing");
  co_return QuestionDetailState{*post};
}

QCoro::Task<AnswerDetailState> AnswerDetailNotifier::build(provider::Ref&) {
  // Only the answer id goes into the request; the key's channel and post ids merely tell the
  // instances apart.
  const api::QuestionAnswerApi api(dal::dio());
  // Named first: GCC 12 miscompiles a co_await inside an aggregate's braces.
  models::CommentModel answer = co_await dal::maybeError(api.getAnswerDetail(key_.answerId));
  co_return AnswerDetailState{std::move(answer)};
}

}  // namespace korvella::bl

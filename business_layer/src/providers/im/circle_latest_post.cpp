/*
 * Keeps the first unread post of a circle together with its author, across rebuilds and in
 * storage. A build follows the circle's first unread id, reuses the kept post when the id is the
 * same, and otherwise asks for the author through a store link. The kept value lives in current_,
 * which an observer of the provider's own state fills.
 */
#include "business_layer/src/providers/im/circle_latest_post.h"

#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/persisted_state.h"
#include "data_access_layer/src/http/http_result.h"
#include "extensions/src/logger.h"
#include "provider/src/persistence.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<CircleLatestPost, std::string> circleLatestPostProvider{"circleLatestPostProvider"};

using Json = nlohmann::ordered_json;

Json CircleLatestPostState::toJson() const {
  Json j{{"post_id", postId}};
  if (author) j["author"] = *author;
  return j;
}

// A missing post_id throws, which decode turns into no value; a missing or null author is accepted
// as none.
CircleLatestPostState CircleLatestPostState::fromJson(const Json& j) {
  CircleLatestPostState s;
  s.postId = j.at("post_id").get<std::string>();
  if (j.contains("author") && !j["author"].is_null()) s.author = j["author"].get<std::string>();
  return s;
}

namespace circle_post_detail {

std::optional<CircleLatestPostState> decode(const std::string& text) {
  try {
    const auto j = Json::parse(text);
    if (j.is_null()) return std::nullopt;
    return CircleLatestPostState::fromJson(j);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// No value is written as "null", which decode reads back as no value.
std::string encode(const std::optional<CircleLatestPostState>& s) { return s ? s->toJson().dump() : "null"; }

void logRefusal(const std::exception& e) { log::error(std::string("circleLatestPost error：") + e.what()); }

QCoro::Task<std::optional<std::string>> postAuthor(std::string circleId, std::string postId) {
  if (const auto& fetch = storeLinks().getPostDetail) co_return co_await fetch(std::move(circleId), std::move(postId));
  co_return std::nullopt;
}

}  // namespace circle_post_detail

QCoro::Task<std::optional<CircleLatestPostState>> CircleLatestPost::build(provider::Ref& ref) {
  using namespace circle_post_detail;
  const std::string key = "CircleLatestPost_" + circleId_;
  if (auto storage = watchStorage(ref); storage && !restored_) {
    // Restored once: a rebuild (a read-state change) must not bring an older stored value back.
    restored_ = true;
    provider::persist(ref, circleLatestPostProvider(circleId_), storage, key, decode, encode);
  } else if (storage) {
    // Later builds write without restoring: loading states are skipped, an error removes the
    // stored entry, and a value replaces it.
    ref.observe(circleLatestPostProvider(circleId_), [storage, key](const auto*, const auto& next) {
      if (next.isLoading()) return;
      if (next.hasError())
        (void)provider::detail::persistRemove(storage, key);
      else
        (void)provider::detail::persistWrite(storage, key, encode(next.value()), {});
    });
  }
  const auto firstUnread = ref.watch(
      provider::select(readStateProvider(circleId_), [](const models::ReadStateStruct& s) { return s.firstUnreadId; }));
  // The value kept (restored or built before); the build cannot read its own state.
  ref.observe(circleLatestPostProvider(circleId_), [this](const auto*, const auto& next) {
    if (next.hasValue()) current_ = next.value();
  });
  const std::optional<CircleLatestPostState> current = current_;
  // With nothing unread the last post stays, so the entry keeps its avatar after reading.
  if (!firstUnread || *firstUnread == 0) co_return current;
  const std::string postId = std::to_string(*firstUnread);
  // With "500" kept and 500 still first unread, no request is made. This holds for a post kept
  // without an author too, so a refused one is not asked for again until the id changes.
  if (current && current->postId == postId) co_return current;
  try {
    auto author = co_await postAuthor(circleId_, postId);
    co_return CircleLatestPostState{postId, std::move(author)};
  } catch (const dal::HttpBusinessError& e) {
    logRefusal(e);
    co_return CircleLatestPostState{postId, std::nullopt};
  }
}

}  // namespace korvella::bl

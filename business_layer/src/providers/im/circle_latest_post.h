// The post a circle channel's list entry shows as its author's avatar: the
// circle's first unread post, fetched once per new first-unread id and kept
// for two days ("CircleLatestPost_" + circle id).
#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "provider/src/async.h"

namespace korvella::bl {

struct CircleLatestPostState {
  std::string postId;
  std::optional<std::string> author;  // the post author's user id

  nlohmann::ordered_json toJson() const;  // "author" left out when absent
  static CircleLatestPostState fromJson(const nlohmann::ordered_json& json);
  bool operator==(const CircleLatestPostState&) const = default;
};

class CircleLatestPost : public provider::AsyncNotifier<std::optional<CircleLatestPostState>> {
 public:
  explicit CircleLatestPost(std::string circleId) : circleId_(std::move(circleId)) {}
  QCoro::Task<std::optional<CircleLatestPostState>> build(provider::Ref& ref) override;

 private:
  std::string circleId_;
  std::optional<CircleLatestPostState> current_;
  bool restored_ = false;
};

extern const provider::AsyncNotifierFamily<CircleLatestPost, std::string> circleLatestPostProvider;

}  // namespace korvella::bl

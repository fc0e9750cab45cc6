// What a circle page reads of the route that opened it: the circle, the post and, when the opener had it
// loaded, the post itself.
#pragma once

#include <QtCore/QString>

#include <any>
#include <optional>
#include <string>

#include "app/routes/src/route_pages.h"
#include "app/utils/sign_in_ports.h"
#include "router/src/router.h"

namespace korvella::circle {

// The route of the page with this key, when it is a `Route`.
template <class Route>
const Route* pageRoute(const QString& pageKey) {
  auto* router = ::korvella::utils::rootRouter();
  if (!router) return nullptr;
  for (const auto& entry : router->configuration())
    if (entry.pageKey == pageKey)
      if (const auto* r = std::any_cast<Route>(&entry.match.route)) return r;
  return nullptr;
}

struct OpenedPost {
  std::string circleId, postId;
  models::PostPtr post;  // null when opened by ids
};
inline std::optional<OpenedPost> openedPost(const routes::OpenPostDetailParams& params) {
  if (const auto* ids = std::get_if<routes::OpenCircleDetailWithIdsParams>(&params))
    return OpenedPost{ids->circleId.toStdString(), ids->postId.toStdString(), nullptr};
  if (const auto* withModel = std::get_if<routes::OpenPostDetailWithModelParams>(&params); withModel && withModel->post)
    return OpenedPost{withModel->post->channelId, withModel->post->postId, withModel->post};
  return std::nullopt;
}

}  // namespace korvella::circle

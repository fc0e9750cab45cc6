// The full-screen vertical gallery of a circle's video posts: the posts, the
// page in view and one player per prepared post. Opening prepares the post in
// view and its neighbours; each page step prepares one more ahead (or behind)
// and the settled page plays once its player is ready. When the pager rests,
// players more than two pages away are released; the rest live until the
// gallery is disposed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QPointer>

#include <qcoro/qcorotask.h>

#include "business_layer/src/video/cached_video_player_controller.h"
#include "data_access_layer/src/models/content/post.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// Changed in place; watchers are told after each change of the page or the posts.
struct CircleVideoGalleryState {
  std::vector<models::PostPtr> videoPosts;
  std::map<std::string, QPointer<CachedVideoPlayerController>> controllers;  // by post id
  int currentIndex = 0;
};
using CircleVideoGalleryPtr = std::shared_ptr<CircleVideoGalleryState>;

class CircleVideoGallery : public provider::Notifier<CircleVideoGalleryPtr> {
 public:
  explicit CircleVideoGallery(std::string circleId) : circleId_(std::move(circleId)) {}
  ~CircleVideoGallery() override;
  CircleVideoGalleryPtr build(provider::Ref& ref) override;

  // Fails when the post's video address does not parse.
  void initializeForSinglePost(models::PostPtr post, bool shouldKeepAlive = true);
  // Opens at `postId`, or at the first post when it is not in the list.
  void initializeForVideoList(const std::string& postId, std::vector<models::PostPtr> posts);
  // The pager's position as it scrolls; a fraction means between two pages.
  void setPage(double page);
  void releaseKeepAlive();

  // Whether the post's player has been asked for (tests and benchmarks).
  bool isPrepared(const std::string& postId) const { return inits_.contains(postId); }

 private:
  struct Init {
    bool done = false;
    bool ok = false;
    std::vector<std::function<void()>> waiting;
  };
  static constexpr int kKeptPages = 2;
  void preloadVideo(int index);
  void releaseFarPlayers();
  // Runs `then` once the post's player has loaded; never after a failed load.
  void whenReady(const std::string& postId, std::function<void()> then);
  QCoro::Task<> initialize(std::string postId, QPointer<CachedVideoPlayerController> controller);
  void disposeAll();

  std::string circleId_;
  std::map<std::string, std::shared_ptr<Init>> inits_;
  std::optional<provider::KeepAliveLink> keepAliveLink_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::NotifierFamily<CircleVideoGallery, std::string> circleVideoGalleryProvider;

}  // namespace korvella::bl

#include "business_layer/src/providers/circle/circle_video_gallery.h"

#include <cmath>
#include <stdexcept>

#include <QtCore/QUrl>

#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierFamily<CircleVideoGallery, std::string> circleVideoGalleryProvider{
    "circleVideoGalleryProvider"};

namespace {
QUrl videoAddress(const models::PostModel& post) {
  if (!post.attachments || post.attachments->empty() || !post.attachments->front())
    throw std::invalid_argument("the post " + post.postId + " has no video");
  const QUrl url(QString::fromStdString(post.attachments->front()->uploadedFilename), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty())
    throw std::invalid_argument("the video address of post " + post.postId + " does not parse");
  return url;
}
}  // namespace

CircleVideoGallery::~CircleVideoGallery() { *alive_ = false; }

CircleVideoGalleryPtr CircleVideoGallery::build(provider::Ref& ref) {
  ref.onDispose([this] { disposeAll(); });
  return std::make_shared<CircleVideoGalleryState>();
}

void CircleVideoGallery::disposeAll() {
  inits_.clear();
  const CircleVideoGalleryPtr& s = state();
  if (!s) return;
  for (auto& [id, controller] : s->controllers)
    if (controller) controller->startDispose();
  s->controllers.clear();
}

// Each player holds its decoder and frames (tens of MiB): kept for every post passed, a long swipe through the
// gallery would grow without bound. Only the pages a swipe from here can reach keep theirs; going back to a
// released post prepares it again.
void CircleVideoGallery::releaseFarPlayers() {
  const CircleVideoGalleryPtr& s = state();
  for (int i = 0; i < int(s->videoPosts.size()); ++i) {
    if (std::abs(i - s->currentIndex) <= kKeptPages) continue;
    const std::string& id = s->videoPosts[size_t(i)]->postId;
    const auto it = s->controllers.find(id);
    if (it == s->controllers.end()) continue;
    if (it->second) it->second->startDispose();
    s->controllers.erase(it);
    inits_.erase(id);
  }
}

QCoro::Task<> CircleVideoGallery::initialize(std::string postId, QPointer<CachedVideoPlayerController> controller) {
  const std::weak_ptr<bool> alive = alive_;
  const auto started = inits_.find(postId);
  const std::weak_ptr<Init> mine = started == inits_.end() ? nullptr : started->second;
  co_await controller->initialize();
  if (alive.expired()) co_return;
  const auto it = inits_.find(postId);
  // A released player's load may end after the post was prepared again: that one is not this one.
  if (it == inits_.end() || it->second != mine.lock()) co_return;
  const std::shared_ptr<Init> init = it->second;
  init->done = true;
  init->ok = controller && controller->value().initialized;
  if (!init->ok) log::warning("d-aze video gallery: the player of post " + postId + " did not load");
  auto waiting = std::exchange(init->waiting, {});
  if (init->ok)
    for (auto& then : waiting) then();
}

void CircleVideoGallery::preloadVideo(int index) {
  const CircleVideoGalleryPtr& s = state();
  if (index < 0 || index >= int(s->videoPosts.size())) return;
  const models::PostPtr& post = s->videoPosts[size_t(index)];
  if (inits_.contains(post->postId)) return;
  const QUrl address = videoAddress(*post);
  QPointer<CachedVideoPlayerController> controller = CachedVideoPlayerController::networkDirect(address);
  inits_[post->postId] = std::make_shared<Init>();
  s->controllers[post->postId] = controller;
  (void)initialize(post->postId, controller);
}

void CircleVideoGallery::whenReady(const std::string& postId, std::function<void()> then) {
  const auto it = inits_.find(postId);
  if (it == inits_.end()) return;
  if (!it->second->done) {
    it->second->waiting.push_back(std::move(then));
  } else if (it->second->ok) {
    then();
  }
}

void CircleVideoGallery::initializeForSinglePost(models::PostPtr post, bool shouldKeepAlive) {
  if (shouldKeepAlive && !keepAliveLink_) keepAliveLink_ = ref().keepAlive();
  const CircleVideoGalleryPtr& s = state();
  s->videoPosts = {post};
  s->currentIndex = 0;
  preloadVideo(0);
  const std::string id = post->postId;
  whenReady(id, [this, id] {
    if (auto c = state()->controllers[id]) c->startPlay();
  });
  notifyListeners();
}

void CircleVideoGallery::initializeForVideoList(const std::string& postId, std::vector<models::PostPtr> posts) {
  if (!keepAliveLink_) keepAliveLink_ = ref().keepAlive();
  int at = 0;
  for (size_t i = 0; i < posts.size(); ++i)
    if (posts[i]->postId == postId) {
      at = int(i);
      break;
    }
  const CircleVideoGalleryPtr& s = state();
  s->videoPosts = std::move(posts);
  s->currentIndex = at;
  const int last = int(s->videoPosts.size()) - 1;
  for (int b = std::max(at - 1, 0); b <= std::min(at + 1, last); ++b) {
    preloadVideo(b);
    const std::string id = s->videoPosts[size_t(b)]->postId;
    whenReady(id, [this, id, b] {
      if (state()->currentIndex != b) return;
      if (auto c = state()->controllers[id]) c->startPlay();
    });
  }
  notifyListeners();
}

void CircleVideoGallery::setPage(double page) {
  const CircleVideoGalleryPtr& s = state();
  if (page > s->currentIndex) {
    preloadVideo(int(std::ceil(page)) + 1);
  } else if (page < s->currentIndex) {
    preloadVideo(int(std::floor(page)) - 1);
  }
  const int r = int(std::round(page));
  if (r != s->currentIndex && r >= 0 && r < int(s->videoPosts.size())) {
    s->currentIndex = r;
    notifyListeners();
  }
  if (page != std::floor(page)) {
    for (auto& [id, controller] : s->controllers)
      if (controller && controller->value().playing) controller->startPause();
    return;
  }
  if (s->currentIndex < 0 || s->currentIndex >= int(s->videoPosts.size())) return;
  releaseFarPlayers();
  const std::string id = s->videoPosts[size_t(s->currentIndex)]->postId;
  const auto it = s->controllers.find(id);
  if (it == s->controllers.end() || !it->second || it->second->value().playing) return;
  whenReady(id, [this, id] {
    const auto c = state()->controllers[id];
    if (c && !c->value().playing) c->startPlay();
  });
}

void CircleVideoGallery::releaseKeepAlive() {
  if (!keepAliveLink_) return;
  keepAliveLink_->close();
  keepAliveLink_.reset();
}

}  // namespace korvella::bl

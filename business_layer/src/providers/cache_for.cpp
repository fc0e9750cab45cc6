#include "business_layer/src/providers/cache_for.h"

#include <memory>

#include <QtCore/QTimer>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"

namespace korvella::bl {
namespace {

// A link and its closing subscriptions, closed at most once.
struct Link {
  provider::KeepAliveLink link;
  std::vector<GlobalEventSubscription> subscriptions;
  std::unique_ptr<QTimer> timer;

  void close() {
    for (auto& s : subscriptions) s.cancel();
    subscriptions.clear();
    if (timer) timer->stop();
    link.close();
  }
};

std::shared_ptr<Link> openLink(provider::Ref& ref) {
  auto link = std::make_shared<Link>();
  link->link = ref.keepAlive();
  ref.onDispose([link] {
    link->link.close();
    for (auto& s : link->subscriptions) s.cancel();
    link->subscriptions.clear();
    link->timer.reset();
  });
  return link;
}

void closeOnLogout(const std::shared_ptr<Link>& link) {
  std::weak_ptr<Link> weak = link;
  link->subscriptions.push_back(GlobalEvents::instance().listen<GlobalEventLogout>([weak](const GlobalEventLogout&) {
    if (auto l = weak.lock()) l->close();
  }));
}

}  // namespace

void cacheUntilLogout(provider::Ref& ref) { closeOnLogout(openLink(ref)); }

void cacheFor(provider::Ref& ref, std::chrono::milliseconds duration) {
  auto link = openLink(ref);
  closeOnLogout(link);
  link->timer = std::make_unique<QTimer>();
  link->timer->setSingleShot(true);
  std::weak_ptr<Link> weak = link;
  QObject::connect(link->timer.get(), &QTimer::timeout, [weak] {
    if (auto l = weak.lock()) l->close();
  });
  link->timer->start(duration);
}

void cacheForChannelExit(provider::Ref& ref, std::optional<std::string> channelId) {
  auto link = openLink(ref);
  std::weak_ptr<Link> weak = link;
  link->subscriptions.push_back(GlobalEvents::instance().listen<GlobalEventExitChannel>(
      [weak, channelId = std::move(channelId)](const GlobalEventExitChannel& e) {
        if (channelId && *channelId != e.channelId) return;
        if (auto l = weak.lock()) l->close();
      }));
}

}  // namespace korvella::bl

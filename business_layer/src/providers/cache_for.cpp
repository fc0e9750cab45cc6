#include "business_layer/src/providers/cache_for.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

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

// Every link kept until sign-out, in the order they opened, closed by one subscription of the bus: a large
// account keeps thousands (a read state per channel, a record per user), and a subscription and its handle
// each cost more than the link. A link closes only for a sign-out fired after it opened, as a subscription of
// its own would.
struct UntilLogout {
  struct Open {
    provider::KeepAliveLink link;
    std::uint64_t since;  // the bus's sequence when it opened
  };
  std::map<std::uint64_t, Open> open;
  std::uint64_t nextId = 1;
  GlobalEventSubscription subscription;
};

UntilLogout& untilLogout() {
  static auto* links = new UntilLogout;  // lives to the end of the process, as the bus does
  return *links;
}

void closeUntilLogout(const GlobalEventLogout&) {
  auto& links = untilLogout();
  const std::uint64_t event = GlobalEvents::instance().deliveringSequence();
  // Taken out first: a closed link may let its provider go, whose disposer looks here again.
  std::vector<provider::KeepAliveLink> closing;
  for (auto it = links.open.begin(); it != links.open.end();) {
    if (it->second.since > event) {
      ++it;
      continue;
    }
    closing.push_back(std::move(it->second.link));
    it = links.open.erase(it);
  }
  for (auto& link : closing) link.close();
}

}  // namespace

void cacheUntilLogout(provider::Ref& ref) {
  auto& links = untilLogout();
  auto& bus = GlobalEvents::instance();
  if (!links.subscription.active()) links.subscription = bus.listen<GlobalEventLogout>(closeUntilLogout);
  const std::uint64_t id = links.nextId++;
  links.open.emplace(id, UntilLogout::Open{ref.keepAlive(), bus.nextSequence()});
  ref.onDispose([id] {
    if (auto left = untilLogout().open.extract(id)) left.mapped().link.close();
  });
}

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

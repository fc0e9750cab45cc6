#include "business_layer/src/providers/cache_for.h"

#include <algorithm>
#include <cstdint>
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

// Every link kept until sign-out, closed by one subscription of the bus: a large account keeps thousands (a
// read state per channel, a record per user), and a subscription and its handle each cost more than the link.
// The links sit in reusable slots rather than a map's nodes. A link closes only for a sign-out fired after it
// opened, as a subscription of its own would, and the links close in the order they opened.
struct UntilLogout {
  struct Open {
    provider::KeepAliveLink link;
    std::uint64_t since = 0;  // the bus's sequence when it opened
    std::uint64_t id = 0;     // in the order links open; 0: a free slot
  };
  std::vector<Open> held;
  std::vector<std::uint32_t> freeSlots;
  std::uint64_t nextId = 1;
  GlobalEventSubscription subscription;

  // Frees the slot when it still holds link `id` (a slot a sign-out emptied may hold another link since).
  provider::KeepAliveLink take(std::uint32_t at, std::uint64_t id) {
    if (at >= held.size() || held[at].id != id) return {};
    held[at].id = 0;
    freeSlots.push_back(at);
    return std::move(held[at].link);
  }
};

UntilLogout& untilLogout() {
  static auto* links = new UntilLogout;  // lives to the end of the process, as the bus does
  return *links;
}

void closeUntilLogout(const GlobalEventLogout&) {
  auto& links = untilLogout();
  const std::uint64_t event = GlobalEvents::instance().deliveringSequence();
  // Taken out first: a closed link may let its provider go, whose disposer looks here again.
  std::vector<std::pair<std::uint64_t, provider::KeepAliveLink>> closing;
  for (std::uint32_t at = 0; at < links.held.size(); ++at) {
    const auto& slot = links.held[at];
    if (slot.id == 0 || slot.since > event) continue;
    const std::uint64_t id = slot.id;
    closing.emplace_back(id, links.take(at, id));
  }
  std::sort(closing.begin(), closing.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [id, link] : closing) link.close();
}

}  // namespace

void cacheUntilLogout(provider::Ref& ref) {
  auto& links = untilLogout();
  auto& bus = GlobalEvents::instance();
  if (!links.subscription.active()) links.subscription = bus.listen<GlobalEventLogout>(closeUntilLogout);
  std::uint32_t at;
  if (!links.freeSlots.empty()) {
    at = links.freeSlots.back();
    links.freeSlots.pop_back();
  } else {
    at = static_cast<std::uint32_t>(links.held.size());
    links.held.emplace_back();
  }
  const std::uint64_t id = links.nextId++;
  links.held[at] = UntilLogout::Open{ref.keepAlive(), bus.nextSequence(), id};
  ref.onDispose([at, id] { untilLogout().take(at, id).close(); });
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

#include "router/src/route_stack.h"

namespace korvella::router {

const RouteMatch* lastLeaf(const Router& router) {
  const auto& config = router.configuration();
  return config.empty() ? nullptr : &config.back().match;
}

void pushSingleTask(Router& router, const QString& location, const MatchPredicate& predicate) {
  const auto config = router.configuration();  // the walk uses the stack as it was
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < config.size(); ++i) {
    if (predicate(config[i].match)) {
      found = i;
      break;
    }
  }
  if (!found) {
    router.pushLocation(location);
    return;
  }
  for (std::size_t i = config.size(); i-- > 0;) {
    if (i == *found) {
      router.pushReplacement(location);
      return;
    }
    router.pop();
  }
}

void popUntil(Router& router, const MatchPredicate& predicate) {
  auto config = router.configuration();
  while (config.size() > 1) {
    if (predicate(config.back().match)) break;
    config.pop_back();  // setConfiguration completes its pending result with none
  }
  router.setConfiguration(std::move(config));
}

bool backRoute(Router& router, const MatchPredicate& predicate, const QVariant& result) {
  const auto& config = router.configuration();
  bool any = false;
  for (const auto& e : config)
    if (predicate(e.match)) any = true;
  if (!any) return false;
  while (!router.configuration().empty()) {
    if (predicate(router.configuration().back().match)) return true;
    if (!router.pop(result)) return false;
  }
  return false;
}

bool isCurrentRoute(const Router& router, const MatchPredicate& predicate) {
  const auto* leaf = lastLeaf(router);
  return leaf && predicate(*leaf);
}

void backHomeOrRoute(Router& router, const std::function<bool(const QString&)>& isHome,
                     const MatchPredicate& predicate) {
  popUntil(router, [&](const RouteMatch& m) {
    if (isHome(m.state.matchedLocation)) return true;
    return predicate ? predicate(m) : false;
  });
  router.closeTransients();
}

}  // namespace korvella::router

// Operations on the router's stack where plain push and go do not fit.
#pragma once

#include <functional>

#include "router/src/router.h"

namespace korvella::router {

using MatchPredicate = std::function<bool(const RouteMatch&)>;

// The deepest last match: the page on top.
const RouteMatch* lastLeaf(const Router& router);

// Keeps everything below the first match the predicate accepts and replaces
// that one by the location; without one, pushes the location.
void pushSingleTask(Router& router, const QString& location, const MatchPredicate& predicate);

// Removes pages from the top until the predicate accepts the top one, in one
// navigation; the last page stays. Removed pushed pages complete with none.
void popUntil(Router& router, const MatchPredicate& predicate);

// Closes pages with `result` down to the first one the predicate accepts;
// false (and nothing changed) when none does.
bool backRoute(Router& router, const MatchPredicate& predicate, const QVariant& result = {});

bool isCurrentRoute(const Router& router, const MatchPredicate& predicate);

// popUntil a home page (by isHome) or one the caller's predicate accepts,
// then closes the modals opened outside the stack.
void backHomeOrRoute(Router& router, const std::function<bool(const QString&)>& isHome,
                     const MatchPredicate& predicate = {});

}  // namespace korvella::router

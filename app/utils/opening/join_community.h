// Joining a community from one of its pages: the visitor preview's join bar and the bar under a post or a
// question of a community the user is not in.
#pragma once

#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::opening {

// Joins the community; on success any preview ends, the page on top closes and the home shows the joined
// community, with the channel that was previewed reloaded from its latest page. A refusal (toasted by the join)
// leaves everything as it was and rethrows.
QCoro::Task<> joinVisitedCommunity(std::string communityId);

}  // namespace korvella::opening

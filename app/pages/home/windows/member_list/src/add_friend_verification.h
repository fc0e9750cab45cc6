// The add-friend verification page, opened from the member list's user card and from a direct message's title bar.
#pragma once

#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::home {

// Pushes the verification page for the user on the root navigator (with the community the request started in,
// when there is one) and finishes when the page closes. Callers run it inside `utils::AddFriendGuard`, so a second
// tap while the page is open does not stack another one.
QCoro::Task<> showAddFriendVerification(std::string userId, std::string communityId = {});

}  // namespace korvella::home

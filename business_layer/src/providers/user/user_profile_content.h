// What a profile card previews of a user's content: the latest posts in a community's circle and the
// collectibles the user chose to show. Both are fetched once and kept (the posts for five minutes, the
// collectibles until sign-out), so opening the same user's card again sends no request; a refusal or a
// transport error fails the value and the next watcher fetches again.
#pragma once

#include <string>
#include <vector>

#include "data_access_layer/src/models/content/circle_records.h"
#include "data_access_layer/src/models/wallet_records.h"
#include "provider/src/async.h"

namespace korvella::bl {

struct UserProfilePostsKey {
  std::string circleId;
  int size = 4;
  std::string userId;
  bool operator==(const UserProfilePostsKey&) const = default;
  auto operator<=>(const UserProfilePostsKey&) const = default;
  std::string toString() const;
};

// The first page of `size` posts and the user's post count in the circle.
extern const provider::FutureProviderFamily<models::UserPostListResult, UserProfilePostsKey> userProfilePostsProvider;
// Key: the owner's user id.
extern const provider::FutureProviderFamily<std::vector<models::NftCardInfo>, std::string> userProfileNftsProvider;

}  // namespace korvella::bl

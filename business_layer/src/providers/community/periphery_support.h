// What the smaller community stores share: how long a keyed store stays after
// its last watcher leaves, and a failure that carries a text to show.
#pragma once

#include <chrono>
#include <stdexcept>

#include <QtCore/QString>

#include "provider/src/provider.h"

namespace korvella::bl {

// The keep-alive of member counts, sticker libraries, channel invitations and
// mutual communities; tests shorten it.
std::chrono::milliseconds& peripheryKeepAlive();

// Keeps the provider for peripheryKeepAlive(), or until sign-out.
void keepForPeriphery(provider::Ref& ref);

// A failure whose message is meant for the user as it stands.
class UserFacingError : public std::runtime_error {
 public:
  explicit UserFacingError(QString text) : std::runtime_error(text.toStdString()), text(std::move(text)) {}
  QString text;
};

// Fills the store links the community state calls into these stores.
void installCommunityPeripheryLinks();

}  // namespace korvella::bl

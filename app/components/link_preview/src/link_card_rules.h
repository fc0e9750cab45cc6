// Which card a link preview gets, what its button says and what a tap on it may open. QML only lays them out.
#pragma once

#include <optional>

#include <QtCore/QString>

#include "data_access_layer/src/models/relation_type.h"

namespace korvella::components::link_preview {

// The address comes from another user's message: only web addresses go to the link chain (in-app handlers
// first, the browser last); any other scheme is refused with a warning.
enum class LinkAction { open, refuse };
LinkAction linkAction(const QString& uri);

// What a web card shows. An image-only card whose image fails to load goes; a broken image beside text is dropped.
struct WebCardShape {
  bool title = false;
  bool description = false;
  bool image = false;
  bool gone = false;
  bool operator==(const WebCardShape&) const = default;
};
WebCardShape webCardShape(const QString& title, const QString& description, const QString& image, bool imageFailed);

// The invitation card: which variant, its heading and its one button.
struct InviteInput {
  enum Kind { community, group, friendship } kind = friendship;
  bool hasData = false;
  std::optional<int> businessCode;
  bool inviterIsMe = false;    // the code is the signed-in user's own
  bool ownMessage = false;     // the signed-in user wrote the message carrying the link
  bool member = false;         // already in the community
  bool hasChannel = false;     // the code names a channel of the community
  bool voiceChannel = false;   // the invited channel
  bool channelVisible = true;  // the invited channel may be seen (its row shows)
  bool groupJoined = false;
  bool groupApplied = false;   // a group chat the user asked to join
  std::optional<models::RelationType> relation;  // with the inviter of a friend invitation
};
struct InviteCardShape {
  enum Variant { invalid, community, group, friendship } variant = invalid;
  QString heading;
  QString error;         // `invalid`: the detail text
  QString button;        // empty: no button
  bool buttonEnabled = true;
  bool channelRow = false;
  bool operator==(const InviteCardShape&) const = default;
};
InviteCardShape inviteCardShape(const InviteInput& in);

}  // namespace korvella::components::link_preview

// Which card a link preview gets, what its button says and what a tap on it may open. QML only lays them out.
#pragma once

#include <optional>

#include <QtCore/QString>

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

// The invitation card's variant and button.
struct InviteInput {
  bool hasData = false;
  std::optional<int> businessCode;
  bool friendInvite = false;
  bool ownLink = false;
  bool member = false;         // already in the community or group
  bool voiceChannel = false;   // the invited channel
  bool applied = false;        // a group chat the user asked to join
};
struct InviteCardShape {
  bool invalid = false;  // the card shows `error` and no button
  QString error;
  QString button;
  bool operator==(const InviteCardShape&) const = default;
};
InviteCardShape inviteCardShape(const InviteInput& in);

}  // namespace korvella::components::link_preview

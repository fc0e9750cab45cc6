// What the user is looking at, for state objects, socket handlers and screens
// far apart from each other (some outside the screen tree): process-wide
// values that live for the whole run, created on first use. Listeners of the
// observable ones hear only of a replacement by an unequal value. They belong
// to the GUI thread.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <functional>
#include <optional>

#include "provider/src/observable.h"

namespace korvella::bl {

// A community and one of its channels; either may be absent. "dm" and
// "explore" may stand as the community id, "fl" as the channel id.
struct CommunityAndChannel {
  std::optional<QString> channelId;
  std::optional<QString> communityId;
  bool operator==(const CommunityAndChannel&) const = default;
};

// The joined community and channel shown on the home screen.
provider::ObservableValue<CommunityAndChannel>& selectedCommunityAndChannel();
// The community (and channel) opened as a visitor, without joining.
provider::ObservableValue<CommunityAndChannel>& visitorCommunityAndChannel();
// The selected direct-message or group conversation ("fl": the friends list).
provider::ObservableValue<std::optional<QString>>& selectedDirectMessage();
// Another selected item (a question).
provider::ObservableValue<std::optional<QString>>& selectedOther();
// What to select when the community list is next built.
CommunityAndChannel& preSelectedCommunityAndChannel();
// The conversation of the direct-message or group chat page that is open.
std::optional<QString>& openedDirectMessageChannelId();

// Whether the message list of a channel exists on screen. Until the root of
// the screen tree installs its check, every channel answers false; installing
// an empty function restores that.
using ChannelIsDisplayedCheck =
    std::function<bool(const std::optional<QString>& communityId, const QString& channelId)>;
void setChannelIsDisplayed(ChannelIsDisplayedCheck check);
bool channelIsDisplayed(const std::optional<QString>& communityId, const QString& channelId);

// A mention in message text: "@{", "!" for a user or "&" for a role, the
// decimal id, "}". Capture 1 is the sigil, capture 2 the id.
const QRegularExpression& mentionPattern();

// Whether a community is the one opened as a visitor. Never for an absent or
// empty id or "dm".
bool isVisitorMode(const std::optional<QString>& communityId);
// Whether a channel is the selected one or the open direct-message chat. An
// empty id is never selected (a sign-out leaves the selection "").
bool isSelectChannel(const QString& channelId);

// The account ban that caused a sign-out: set together before the logged-out
// dialog opens for a ban, read by that dialog. The end time's milliseconds
// since the epoch are -1000 for a permanent ban.
void setBannedAccount(const QString& userId, const QDateTime& until);
const QString& bannedAccountUserId();
const QDateTime& bannedAccountUntil();

// The community and channel a subtree of the screen tree works in.
struct CommunityAndChannelContext {
  std::optional<QString> communityId;  // absent or empty inside direct messages
  std::optional<QString> channelId;
  bool canOperate = true;  // false while visiting the community

  bool isDm() const { return !communityId || communityId->isEmpty(); }
  // Dependants follow the community and the channel; canOperate alone does
  // not rebuild them.
  bool updateShouldNotify(const CommunityAndChannelContext& old) const {
    return communityId != old.communityId || channelId != old.channelId;
  }
};

// A missing context lets the user act.
inline bool canOperate(const CommunityAndChannelContext* context) { return !context || context->canOperate; }

}  // namespace korvella::bl

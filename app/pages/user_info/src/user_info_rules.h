// The profile card's decisions: which sections a card shows, what its head and contact buttons offer, and how
// the role tags fold to two lines. Pure functions over plain inputs, so every case is a table row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/relation_type.h"

namespace korvella::user_info {

struct SheetInput {
  bool isSelf = false;
  bool bot = false;
  bool deleted = false;  // the account was deleted
  bool friendOfViewer = false;
  bool profilesPrivate = false;  // the context keeps member profiles private
  bool contactActionsVisible = false;
  bool privateConversation = false;
  bool cryptoReady = true;  // only read in a private conversation
  bool hasRoles = false;
  bool hasNotes = false;  // the viewer's note about the user is not blank
};

// The three permissions the contact buttons receive.
struct OperationalFlags {
  bool messagesAllowed = false;
  bool callsAllowed = false;
  bool friendRequestsAllowed = false;
  bool operator==(const OperationalFlags&) const = default;
};

struct SheetSections {
  bool restricted = false;
  bool botCommands = false;  // the bot's app buttons and its commands
  bool divider = false;
  bool notes = false;
  bool operational = false;
  OperationalFlags flags;
  bool sharedInfo = false;  // the "Recommend To Friends" entry, empty for a non-friend
  bool accountDeleted = false;
  bool roles = false;
  bool editInformation = false;
  bool operator==(const SheetSections&) const = default;
};

SheetSections sheetSections(const SheetInput& in);

struct HeaderInput {
  bool isSelf = false;
  bool bot = false;
  bool deleted = false;
  bool restricted = false;
  std::optional<std::string> remark;  // the viewer's remark, when any
  std::optional<std::string> memberNickname;
  bool hasCommunity = false;
  bool hasCommunityBadges = false;
};

struct HeaderLines {
  bool more = false;  // the menu of actions on the user
  bool editRemark = false;
  std::string firstRow;         // remark or display name
  bool labelLine = false;       // "<label>: <display name>" under a remark
  bool communityLabel = false;  // the label reads "Community Nickname", else "Nickname"
  bool usernameLine = false;
  bool badges = false;
  bool operator==(const HeaderLines&) const = default;
};

HeaderLines headerLines(const HeaderInput& in, const std::string& displayName);

enum class FriendButton { none, addFriend, processing };

struct OperationalButtons {
  bool messageEnabled = false;
  bool callsEnabled = false;
  FriendButton friendButton = FriendButton::none;
  bool friendEnabled = false;
  bool operator==(const OperationalButtons&) const = default;
};

OperationalButtons operationalButtons(bool deleted, std::optional<models::RelationType> relation,
                                      const OperationalFlags& flags);

// The folded run of tags: the line split over measured widths and the tags left in view.
struct TagFold {
  int lines = 0;
  bool overflows = false;  // three lines or more
  int visible = 0;         // the first tags shown, in order
  bool operator==(const TagFold&) const = default;
};

TagFold foldTags(const std::vector<double>& widths, double available, double spacing, bool expanded);

// The card's "Management Operations" block (mobile layout): the viewer's permission bits and rank over the
// member shown.
struct ModerationInput {
  bool memberJoined = false;  // the member has a community join time
  bool roleHigher = false;    // the viewer outranks the member (never true on one's own card)
  bool manageNicknames = false;
  bool kickMembers = false;
  bool banMembers = false;
  bool muteMembers = false;
  bool otherManagement = false;  // moderate, move or deafen members
  bool anyPermission = false;    // any bit at all
  bool voiceChannel = false;
  bool myself = false;
  bool muted = false;  // the member's mute expiry lies after now
};

enum class ModerationRow { manageUser, mute, unmute, ban, kickOut };

// The rows in order; empty means the block takes no space.
std::vector<ModerationRow> moderationRows(const ModerationInput& in);

// The card's call block in a group chat (mobile layout).
enum class GroupCallRow { leave, endCall, muteSwitch, kickOut };

std::vector<GroupCallRow> groupCallRows(bool memberInCall, bool viewerOwnsCall, bool memberIsViewer);

// A data card's statistics grid: always six cells, the first six statistics and "-" past the end.
struct DataCardCell {
  std::string label;
  std::string value;
  bool placeholder = false;
  bool operator==(const DataCardCell&) const = default;
};

std::vector<DataCardCell> dataCardCells(const std::vector<std::pair<std::string, std::string>>& statistics);

// The order a save sends: each app id in the shown order with its 1-based rank.
std::vector<std::pair<std::string, int>> dataCardRanks(const std::vector<std::string>& appIdsShown);

// A dragged entry dropped on another takes its place; dropped on "" (the end), it goes last. Unknown ids
// change nothing.
std::vector<std::string> moveBefore(std::vector<std::string> order, const std::string& moved, const std::string& onto);

}  // namespace korvella::user_info

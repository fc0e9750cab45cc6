// What one row of the conversation list shows, worked out from the conversation's state: title, preview
// (last message or unsent draft), time of the latest activity and badge; and where the list scrolls to show
// the selected conversation.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "boxes/src/box_records.h"
#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::models {
struct RichTextContent;
}

namespace korvella::chat {

// Everything a row reads of the conversation's state.
struct DmRowInput {
  std::optional<models::DmChannelStruct> dm;
  std::optional<models::UserStruct> partner;
  std::optional<boxes::LastMessageState> last;
  std::optional<db::Draft> draft;      // the plain draft
  std::optional<db::Draft> richDraft;  // under "rt-" + channel id
  std::optional<QDateTime> draftTime;
  int unread = 0;
  bool badgeFlag = false;  // the badge state's enable flag
  bool authorBlocked = false;
  bool inCall = false;  // a call runs in the conversation
  // The shown names of the users the last message's text names by token ("@{@id}", "@{!id}").
  std::map<std::string, QString> userNames;
  bool operator==(const DmRowInput&) const = default;
};

enum class DmRowKind { empty, direct, crypto, group, systemMessage, communityNotice, circleNotice, circle };
enum class DmRowStatus { none, failed, sending };
enum class DmRowMenu { none, direct, group };

struct DmRow {
  DmRowKind kind = DmRowKind::empty;
  QString title;   // fixed service titles, the group name or the partner's nickname
  QString avatar;  // the partner's avatar, or the group icon
  QString userId;  // the partner
  bool anonymous = false;
  bool favorited = false;
  bool hasPreview = false;
  bool isDraft = false;
  QString preview;
  DmRowStatus status = DmRowStatus::none;
  std::optional<QDateTime> time;
  int badgeCount = 0;  // shown when above 0
  bool badgeDot = false;
  DmRowMenu menu = DmRowMenu::none;
  bool phone = false;  // a group chat with a running call
  bool operator==(const DmRow&) const = default;
};

// The user ids the preview's tokens name, in order of appearance.
std::vector<std::string> previewUserIds(const QString& text);
// The tokens shown as names: "@{@id}" (an author or a group notice's user) as the bare name, "@{!id}" (a
// mention) as "@" and the name. A token of a user whose name is not known yet is left out, with the ": " after
// an author token.
QString resolvePreviewUsers(const QString& text, const std::map<std::string, QString>& names);

// The preview text of a rich-text message with this content (the message text rules).
using RichTextPreview = std::function<QString(const models::RichTextContent&)>;

// The draft a row previews: the plain draft on one line, else the rich-text draft's title, else its preview
// text; none when blank or not decodable.
std::optional<QString> dmDraftText(const DmRowInput& in, const RichTextPreview& richPreview);

// `selected`: the conversation is the one open, which previews its last message instead of its draft.
DmRow dmRow(const DmRowInput& in, bool selected, const RichTextPreview& richPreview);

// The later of the last message's creation time and the draft time. A last-message id 0 counts as absent
// (its id-encoded time is not the epoch but a date in 2024); the epoch itself is never shown.
std::optional<QDateTime> dmRowTime(const std::optional<boxes::LastMessageState>& last,
                                   const std::optional<QDateTime>& draftTime);

// "Just Now", minutes, hours, "Yesterday", an earlier weekday of this week, else the date; without the year's
// time of day for other years.
QString humanFriendlyRelatively(const QDateTime& time, const QDateTime& now, bool displayTimeAcrossYears = true);

struct DmListGeometry {
  double itemHeight = 54;
  double separatorHeight = 4;
  double firstRowOffset = 0;  // the height above the first row
};

// The scroll offset that brings row `index` into view, or none when it is wholly visible already: a row
// below the visible range becomes the last fully visible row, one above it the first.
std::optional<double> dmScrollTarget(const DmListGeometry& g, int index, double contentY, double viewportHeight,
                                     double minY, double maxY);

}  // namespace korvella::chat

// What a message row decides from plain message records: merging with the neighbour, bubble corners, which
// item shows a message, the left column and the menu, and the texts of the notices.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <optional>
#include <string>

#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::im {

inline constexpr const char* kSystemUserId = "2";

bool isSystem(const models::MessageStruct& m);
bool isSticker(const models::MessageStruct& m);
bool hasAttachments(const models::MessageStruct& m);
bool isRecalled(const models::MessageStruct& m);

// Whether `current` continues `previous`: no avatar-and-name row, a tight upper corner.
bool shouldMergeMessage(const models::MessageStruct* previous, const models::MessageStruct& current);

struct BorderRadius {
  double topLeft = 12, topRight = 12, bottomLeft = 12, bottomRight = 12;
  bool operator==(const BorderRadius&) const = default;
};
BorderRadius getBorderRadius(const models::MessageStruct* previous, const models::MessageStruct& message,
                             const models::MessageStruct* next, bool hasAttachments);

// The item that stands alone for a message, or `full` for the row with the body.
enum class RowItem {
  start,
  becomeFriends,
  groupChatText,
  commonTips,
  selfDestructDurationChanged,
  tips,
  recalled,
  full
};
RowItem rowItem(const models::MessageStruct& m);

// The first part of a full row's body.
enum class BodyItem { welcome, text, none, checkIn, files, richText, call, unsupported };
BodyItem bodyItem(const models::MessageStruct& m);

bool isBubbled(const models::MessageStruct& m);

// Which of a list's pools of rows a message's row comes from: a row reused for a message of its own shape keeps the
// parts it made, where one of another shape would drop them and make others while the list scrolls.
enum class RowShape { text, reply, footer, content, notice };
RowShape rowShape(const models::MessageStruct& m);
// A bubble of text with at most a quote above it and reactions or the pin line below (no emoji alone, fold, link
// preview, note or self-destruction): a list draws it with a row of few parts, every other message the general one.
bool isTextBubbleRow(const models::MessageStruct& m);

enum class LeftColumn { none, checkbox, spinner, failure };
LeftColumn leftColumn(const models::MessageStruct& m, bool own, bool selectable);

// Right-click menu and hover toolbar of the desktop layout.
bool hasDesktopMenu(const models::MessageStruct& m, bool isPreview, bool interactive);

// The emoji name when the content is exactly one bracketed name of the set; nothing is trimmed.
std::optional<QString> singleEmoji(const QString& content);
// How much of a text a bubble lays out: laying out one unbroken word costs Qt time that grows with the square of
// its length (8 MiB held the window for minutes). The record keeps the whole text, and copying gives all of it.
inline constexpr qsizetype kBubbleTextLimit = 10000;
// The content as a bubble shows it in `parts` steps of the limit: whole up to parts * kBubbleTextLimit
// characters, else that many and "…". Each "Read more" under a cut text adds one step, so no press lays out
// much more than the last one did.
QString bubbleText(const std::string& content, int parts = 1);
// The content is longer than `parts` steps show.
bool bubbleTextCut(const std::string& content, int parts = 1);
// The text an `ImText` renders: the bubble text, with the edit marker on edited messages other than calls.
QString imTextContent(const models::MessageStruct& m, int parts = 1);
// The web links of a text that get previews: in order, once each, message links left out.
QStringList previewLinks(const QString& content);

// 0 to 4: which welcome sentence a join shows; the same on every device.
int welcomeIndex(int64_t messageId);
// "Turned off ..." or "Changed ... to " and the duration in its largest whole unit.
QString selfDestructDurationChangedText(std::optional<std::chrono::microseconds> duration);
// "Edit again" after one's own withdrawal of one's own unattached text.
bool showEditAgain(const models::MessageStruct& m, const std::string& me);

}  // namespace korvella::im

namespace korvella::im {
// The instant as the local wall clock shows it, as QDateTime::toLocalTime() does. The C library re-reads the
// zone file at each conversion; the offset is kept for the stretch between two of the zone's changes of offset
// instead, for a minute at most and while the zone (TZ) stays the same.
QDateTime localTime(const QDateTime& time);

// Today the time of day; the day before in the same month "Yesterday" and the time; earlier this year the
// month and day and the time; else the full date and the time.
QString humanFriendlyTime(const QDateTime& time, const QDateTime& now);
}  // namespace korvella::im

namespace korvella::im {
// Who may see a private channel: "3 members、2 roles", "5 members", "1 roles"; the separator is the same in
// every language.
QString accessSummary(int users, int roles);
// The badge glyph of a channel's start: notice or not, private or public.
int channelStartGlyph(bool notice, bool isPrivate);
// The invitation controls of a group chat's start.
bool showGroupStartControls(bool ownerOrAdmin, bool inviteOnlyOwner);
// Which start a direct conversation gets: "group", "crypto", "dm", or "" (no conversation, or its partner not
// loaded yet).
QString conversationStartKind(std::optional<models::ChannelType> type, bool partnerLoaded);
}  // namespace korvella::im

namespace korvella::im {
// The blur of a self-destruct message's cover: 0 for none (own, audio, not self-destruct, not in the loaded
// window), 5 over text, 20 over a body without text.
int coverBlurRadius(const models::MessageStruct& m, bool own, bool inWindow);
}  // namespace korvella::im


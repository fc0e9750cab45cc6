/*
 * Decides what a chat row shows from plain message records, and draws nothing itself. isSystem(),
 * isRecalled() and hasAttachments() are the base tests. rowShape() first asks rowItem() whether
 * the message is a notice, then bodyItem() what its body is; isTextBubbleRow() narrows that shape
 * further, using the text as bubbleText() cuts it. No function here stores anything between calls,
 * so a row can ask in whatever order it likes. The later functions word the notices, times and
 * channel starts.
 */
#include "app/components/im/src/message_rules.h"

#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "app/inlines/base_inline.h"
#include "app/inlines/emojis.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/utils/link_utils.h"
#include "business_layer/src/utils/text_utils.h"
#include "business_layer/src/utils/time_utils.h"

namespace korvella::im {

using models::MessageStruct;
using models::MessageType;

// The author or the type alone is enough. A join counts as a system message here, yet rowItem()
// lets it through to a full row.
bool isSystem(const MessageStruct& m) {
  if (m.author == kSystemUserId) return true;
  switch (m.type) {
    case MessageType::start:
    case MessageType::userJoin:
    case MessageType::friend_:
    case MessageType::selfDestructDurationChanged:
    case MessageType::tips:
      return true;
    default:
      return models::isGroupOperate(m.type);
  }
}

bool hasAttachments(const MessageStruct& m) { return m.attachments && !m.attachments->empty(); }

// Only the first attachment decides. hasAttachments() must come before front(), which needs a list
// that is not empty, and the entry itself may be null.
bool isSticker(const MessageStruct& m) {
  return m.type == MessageType::text && hasAttachments(m) && m.attachments->front() &&
         m.attachments->front()->contentType.value_or("") == "image/sticker";
}

// Tests that the id is present, not what it holds.
bool isRecalled(const MessageStruct& m) { return m.retractId.has_value(); }

bool shouldMergeMessage(const MessageStruct* previous, const MessageStruct& current) {
  if (!previous || isRecalled(*previous) || isSystem(*previous)) return false;
  // A reply starts a new group even right after its author's last message.
  if (current.referenceId) return false;
  // Whole minutes, truncated toward zero; a negative difference passes.
  const qint64 minutes = previous->time.msecsTo(current.time) / 60000;
  // A gap of 5 min 59 s is 359000 ms, which truncates to 5 and still merges; 6 min gives 6 and
  // does not.
  if (minutes > 5) return false;
  if (previous->author != current.author) return false;
  // Days are compared in local time: messages at 23:59 and 00:01 stay apart although only two
  // minutes separate them.
  return localTime(previous->time).date() == localTime(current.time).date();
}

BorderRadius getBorderRadius(const MessageStruct* previous, const MessageStruct& message, const MessageStruct* next,
                             bool attachments) {
  BorderRadius r;
  if (attachments) return r;
  if (previous && shouldMergeMessage(previous, message) && !isSystem(*previous)) r.topLeft = 4;
  // shouldMergeMessage() looks for a system message only in its first argument, which is `message`
  // here, so `next` needs its own test.
  if (next && shouldMergeMessage(&message, *next) && !isSystem(*next)) r.bottomLeft = 4;
  return r;
}

RowItem rowItem(const MessageStruct& m) {
  switch (m.type) {
    case MessageType::start:
      return RowItem::start;
    case MessageType::friend_:
      return RowItem::becomeFriends;
    case MessageType::tips:
      return RowItem::commonTips;
    case MessageType::selfDestructDurationChanged:
      return RowItem::selfDestructDurationChanged;
    default:
      break;
  }
  if (models::isGroupOperate(m.type)) return RowItem::groupChatText;
  // Group operations have already returned, though isSystem() holds for them too; what is left is
  // other types written by the system user. Standing before the recall test, this shows such a
  // message as tips even once it is withdrawn.
  if (isSystem(m) && m.type != MessageType::userJoin) return RowItem::tips;
  if (isRecalled(m)) return RowItem::recalled;
  return RowItem::full;
}

RowShape rowShape(const MessageStruct& m) {
  if (rowItem(m) != RowItem::full) return RowShape::notice;
  // An empty text has BodyItem::none, so it lands here along with joins, files and calls.
  if (bodyItem(m) != BodyItem::text || isSticker(m) || (m.attachments && !m.attachments->empty()))
    return RowShape::content;
  // Tested before the footer, so a reply that also has reactions or a pin is still a reply.
  if (m.referenceId) return RowShape::reply;
  if ((m.reactions && !m.reactions->empty()) || (m.pinId && !m.pinId->empty())) return RowShape::footer;
  return RowShape::text;
}

bool isTextBubbleRow(const MessageStruct& m) {
  // The emoji and link tests below see one step of the text, so a link that starts past the first
  // 10000 characters does not rule the row out.
  const QString content = bubbleText(m.content);
  const RowShape shape = rowShape(m);
  // The type is tested beside the shape because an audio message with content has BodyItem::text
  // and can get a text shape as well.
  return m.type == MessageType::text && shape != RowShape::content && shape != RowShape::notice && (m.flags & 8) == 0 &&
         !bl::message_x::isEphemeral(m) && !bl::message_x::isSelfDestructMessage(m) && !singleEmoji(content) &&
         previewLinks(content).isEmpty();
}

BodyItem bodyItem(const MessageStruct& m) {
  switch (m.type) {
    case MessageType::userJoin:
      return BodyItem::welcome;
    case MessageType::text:
    case MessageType::audio:
      return m.content.empty() ? BodyItem::none : BodyItem::text;
    case MessageType::checkIn:
      return BodyItem::checkIn;
    case MessageType::files:
      return BodyItem::files;
    case MessageType::richText:
      return BodyItem::richText;
    case MessageType::call:
    case MessageType::awsCall:
      return BodyItem::call;
    case MessageType::unknown:
      return BodyItem::unsupported;
    default:
      return BodyItem::none;
  }
}

bool isBubbled(const MessageStruct& m) { return !isSticker(m) && m.type != MessageType::audio && !isSystem(m); }

LeftColumn leftColumn(const MessageStruct& m, bool own, bool selectable) {
  // Selection wins over the send status: one's own failed message shows the checkbox while rows
  // are selectable.
  if (selectable) return LeftColumn::checkbox;
  if (!own) return LeftColumn::none;
  switch (m.sendStatus) {
    case models::SendStatus::sending:
      return LeftColumn::spinner;
    case models::SendStatus::failed:
      return LeftColumn::failure;
    default:
      return LeftColumn::none;
  }
}

bool hasDesktopMenu(const MessageStruct& m, bool isPreview, bool interactive) {
  return !isPreview && interactive && m.sendStatus == models::SendStatus::sent;
}

std::optional<QString> singleEmoji(const QString& content) {
  // The least size of 3 leaves at least one character between the brackets. "[ok]" has size 4, so
  // mid(1, 2) gives "ok".
  if (content.size() < 3 || !content.startsWith(QLatin1Char('[')) || !content.endsWith(QLatin1Char(']')))
    return std::nullopt;
  const QString name = content.mid(1, content.size() - 2);
  if (!inlines::Emojis::instance().containName(name)) return std::nullopt;
  return name;
}

namespace {

// The characters `parts` steps show, and the decoded start of the content: a UTF-8 byte is at most one UTF-16
// unit, so four bytes a character always decode more than the limit when there is more.
std::pair<qsizetype, QString> shownStart(const std::string& content, int parts) {
  const size_t limit = size_t(kBubbleTextLimit) * size_t(std::max(1, parts));
  if (content.size() <= limit) return {qsizetype(limit), QString::fromStdString(content)};
  // The byte cut may split a character, but that damage lies past the limit. With one step, 40000
  // bytes of three-byte characters decode to over 13000 units, and bubbleText() keeps at most
  // 10000.
  return {qsizetype(limit), QString::fromUtf8(content.data(), qsizetype(std::min(content.size(), limit * 4)))};
}

}  // namespace

QString bubbleText(const std::string& content, int parts) {
  auto [limit, text] = shownStart(content, parts);
  if (text.size() <= limit) return text;
  // A cut between the halves of a surrogate pair keeps neither.
  qsizetype cut = limit;
  // If a pair sits at units 9999 and 10000, the cut moves from 10000 to 9999 and the whole pair
  // goes.
  if (text.at(cut - 1).isHighSurrogate()) --cut;
  text.truncate(cut);
  text += QChar(0x2026);
  return text;
}

bool bubbleTextCut(const std::string& content, int parts) {
  // Skips decoding for short content, since text never has more UTF-16 units than UTF-8 bytes.
  // More bytes alone prove nothing: 4000 three-byte characters are 12000 bytes but only 4000
  // units, hence the count below.
  if (content.size() <= size_t(kBubbleTextLimit) * size_t(std::max(1, parts))) return false;
  const auto [limit, text] = shownStart(content, parts);
  return text.size() > limit;
}

QString imTextContent(const MessageStruct& m, int parts) {
  QString text = bubbleText(m.content, parts);
  // The marker is added after the cut, so a shortened text still shows that it was edited.
  if (m.isEdited && m.type != MessageType::call && m.type != MessageType::awsCall)
    text += inlines::FollowingMarkMd::marker();
  return text;
}

QStringList previewLinks(const QString& content) {
  QStringList links;
  QSet<QString> seen;
  auto it = bl::urlPattern().globalMatch(content);
  while (it.hasNext()) {
    const QString token = it.next().captured(0);
    if (bl::LinkUtils::extractMessageLink(token)) continue;
    // Duplicates are found on the parsed form, so two spellings that differ only in the case of
    // the host count as one link.
    const QString link = QUrl(token, QUrl::TolerantMode).toString();
    if (seen.contains(link)) continue;
    seen.insert(link);
    links.append(link);
  }
  return links;
}

// In C++ the remainder takes the sign of the dividend, so a negative id needs the second step: -7
// % 5 is -2, plus 5 is 3.
int welcomeIndex(int64_t messageId) { return static_cast<int>(((messageId % 5) + 5) % 5); }

QString selfDestructDurationChangedText(std::optional<std::chrono::microseconds> duration) {
  using namespace std::chrono;
  const auto& t = l10n::tr();
  const auto d = duration.value_or(microseconds(0));
  // No duration, zero and negative values all read as turned off.
  if (d <= microseconds(0)) return t.selfDestructTurnedOff();
  QString amount;
  // Each unit is truncated and the rest dropped: 36 hours become 1 day, 90 minutes become 1 hour.
  if (const auto days = duration_cast<hours>(d).count() / 24; days > 0)
    amount = t.durationDays(QString::number(days));
  else if (const auto h = duration_cast<hours>(d).count(); h > 0)
    amount = t.durationHours(QString::number(h));
  else if (const auto min = duration_cast<minutes>(d).count(); min > 0)
    amount = t.durationMinutes(QString::number(min));
  else
    amount = t.durationSeconds(QString::number(duration_cast<seconds>(d).count()));
  return t.selfDestructChangedTo() + amount;
}

bool showEditAgain(const MessageStruct& m, const std::string& me) {
  // Both the author and whoever withdrew the message must be `me`, so a message that someone else
  // withdrew offers no edit.
  return !me.empty() && m.retractId.value_or("") == me && m.author == me &&
         (m.type == MessageType::text || m.type == MessageType::richText) && !hasAttachments(m);
}

}  // namespace korvella::im

namespace korvella::im {

QDateTime localTime(const QDateTime& time) { return bl::localTime(time); }

QString humanFriendlyTime(const QDateTime& time, const QDateTime& now) {
  const QDateTime t = localTime(time);
  const QDate d = t.date();
  // `now` goes through the same conversion as `time`; otherwise the two dates could differ around
  // midnight.
  const QDate today = localTime(now).date();
  const QString clock = t.toString(QStringLiteral("HH:mm"));
  if (d == today) return clock;
  // Across a month's end this fails on purpose of the month test: on March 1 a message of February
  // 28 reads "2/28 23:00", and on January 1 one of December 31 gets its full date.
  if (d == today.addDays(-1) && d.month() == today.month()) return l10n::tr().yesterdayAt(clock);
  if (d.year() == today.year()) return d.toString(QStringLiteral("M/d")) + QLatin1Char(' ') + clock;
  return d.toString(QStringLiteral("yyyy/M/d")) + QLatin1Char(' ') + clock;
}

}  // namespace korvella::im

namespace korvella::im {

// A count of zero or less is left out, and with neither count the result is empty.
QString accessSummary(int users, int roles) {
  QString s;
  if (users > 0) s += l10n::tr().accessMembers(users);
  if (users > 0 && roles > 0) s += QStringLiteral("、");
  if (roles > 0) s += l10n::tr().accessRoles(roles);
  return s;
}

int channelStartGlyph(bool notice, bool isPrivate) {
  if (notice) return isPrivate ? 0xF124 : 0xF16A;
  return isPrivate ? 0xF15D : 0xF1CA;
}

// Ordinary members see the controls too, unless inviting is kept to the owner.
bool showGroupStartControls(bool ownerOrAdmin, bool inviteOnlyOwner) { return ownerOrAdmin || !inviteOnlyOwner; }

}  // namespace korvella::im

namespace korvella::im {

int coverBlurRadius(const models::MessageStruct& m, bool own, bool inWindow) {
  if (own || !inWindow || m.type == MessageType::audio || !bl::message_x::isSelfDestructMessage(m)) return 0;
  return m.content.empty() ? 20 : 5;
}

QString conversationStartKind(std::optional<models::ChannelType> type, bool partnerLoaded) {
  if (!type) return {};
  // A group is answered before the partner is looked at, since it does not depend on one; the
  // other kinds wait for it.
  if (*type == models::ChannelType::groupChat) return QStringLiteral("group");
  if (!partnerLoaded) return {};
  return *type == models::ChannelType::crypto ? QStringLiteral("crypto") : QStringLiteral("dm");
}

}  // namespace korvella::im


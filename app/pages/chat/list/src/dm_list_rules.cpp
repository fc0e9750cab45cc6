/*
 * Holds the rules that turn a conversation's gathered state into what its row shows, along with
 * the scroll arithmetic of the list. dmRow is the centre: it picks the title and avatar, resolves
 * user tokens in the last message, lets a draft take the message's place, and sets time, badge and
 * menu. The functions keep no state between calls apart from compiled patterns, so a row depends
 * on its input, the selected flag, the rich text preview function and the current language texts.
 */
#include "app/pages/chat/list/src/dm_list_rules.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/utils/format/date_time_formatter.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/im/last_message.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/message_parts.h"

namespace korvella::chat {

using models::ChannelType;

namespace {

// Service conversations show only the first line of their text and get no menu.
bool isServiceType(ChannelType t) {
  return t == ChannelType::systemMessage || t == ChannelType::communityNotice || t == ChannelType::circleNotice ||
         t == ChannelType::circle;
}

DmRowKind kindOf(ChannelType t) {
  switch (t) {
    case ChannelType::groupChat:
      return DmRowKind::group;
    case ChannelType::crypto:
      return DmRowKind::crypto;
    case ChannelType::systemMessage:
      return DmRowKind::systemMessage;
    case ChannelType::communityNotice:
      return DmRowKind::communityNotice;
    case ChannelType::circleNotice:
      return DmRowKind::circleNotice;
    case ChannelType::circle:
      return DmRowKind::circle;
    // Types not listed above are shown as direct conversations, so a new type needs its own case
    // if it should look different.
    default:
      return DmRowKind::direct;
  }
}

// A run of breaks becomes one space, so "a\r\n\nb" turns into "a b".
QString oneLine(QString text) {
  static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
  return text.replace(breaks, QStringLiteral(" "));
}

const QRegularExpression& userToken() {
  // The first group tells an author (@) from a mention (!), and the second is the user id.
  // previewUserIds and resolvePreviewUsers share this pattern, so the names gathered match the
  // tokens replaced.
  static const QRegularExpression token(QStringLiteral("@\\{([@!])(\\d+)\\}"));
  return token;
}

}  // namespace

std::vector<std::string> previewUserIds(const QString& text) {
  std::vector<std::string> ids;
  for (auto it = userToken().globalMatch(text); it.hasNext();) {
    std::string id = it.next().captured(2).toStdString();
    // Each id is kept once, in the order it first appears.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
  return ids;
}

// Copies the text between tokens and puts names in their place. With 12 as Ann and 34 as Bob,
// "@{@12}: hi @{!34}" becomes "Ann: hi @Bob".
QString resolvePreviewUsers(const QString& text, const std::map<std::string, QString>& names) {
  QString out;
  qsizetype from = 0;
  for (auto it = userToken().globalMatch(text); it.hasNext();) {
    const auto match = it.next();
    if (match.capturedStart() < from) continue;
    out += text.mid(from, match.capturedStart() - from);
    from = match.capturedEnd();
    const bool author = match.captured(1) == QLatin1String("@");
    const auto name = names.find(match.captured(2).toStdString());
    // A token without a known name is dropped. For an author the following ": " goes too, so the
    // example reads "hi @Bob" rather than starting with a stray colon.
    if (name == names.end() || name->second.isEmpty()) {
      if (author && text.mid(from, 2) == QLatin1String(": ")) from += 2;
      continue;
    }
    out += author ? name->second : QLatin1Char('@') + name->second;
  }
  return out + text.mid(from);
}

// The plain draft wins over the rich one, but one made only of spaces or line breaks does not
// count. In a rich draft a title is preferred to the body, whose text needs the preview function.
std::optional<QString> dmDraftText(const DmRowInput& in, const RichTextPreview& richPreview) {
  if (in.draft) {
    const QString plain = oneLine(QString::fromStdString(in.draft->content)).trimmed();
    if (!plain.isEmpty()) return plain;
  }
  if (!in.richDraft || in.richDraft->content.empty()) return std::nullopt;
  try {
    const auto json = nlohmann::ordered_json::parse(in.richDraft->content);
    const auto content = models::RichTextContent::fromJson(json);
    if (content.title && !content.title->empty()) return QString::fromStdString(*content.title);
    if (!richPreview) return std::nullopt;
    const QString text = richPreview(content);
    if (text.trimmed().isEmpty()) return std::nullopt;
    return text;
  } catch (const std::exception&) {
    return std::nullopt;  // an undecodable draft is no draft
  }
}

// Takes the later of the last message and the draft. A message at 10:00 with a draft at 10:05
// gives 10:05, while a draft from 9:50 leaves 10:00. Message id 0 means there is no message time,
// and a result at the epoch counts as no time.
std::optional<QDateTime> dmRowTime(const std::optional<boxes::LastMessageState>& last,
                                   const std::optional<QDateTime>& draftTime) {
  std::optional<QDateTime> t;
  if (last && last->messageId != 0) t = models::Snowflake::dateTimeFromId(last->messageId);
  if (draftTime && draftTime->isValid() && (!t || *draftTime > *t)) t = *draftTime;
  if (!t || t->toMSecsSinceEpoch() == 0) return std::nullopt;
  return t;
}

DmRow dmRow(const DmRowInput& in, bool selected, const RichTextPreview& richPreview) {
  DmRow row;
  if (!in.dm) return row;
  const auto& dm = *in.dm;
  const bool group = dm.type == ChannelType::groupChat;
  // A group can be shown without a partner, any other type cannot. The code below reads in.partner
  // unchecked for the non-group types, so it depends on this return.
  if (!group && !in.partner) return row;
  const auto& tr = l10n::tr();
  row.kind = kindOf(dm.type);
  switch (row.kind) {
    case DmRowKind::systemMessage:
      row.title = tr.dmListSystemMessage();
      break;
    case DmRowKind::communityNotice:
      row.title = tr.dmListCommunityNotice();
      break;
    case DmRowKind::circleNotice:
      row.title = tr.dmListInteractionNotification();
      break;
    case DmRowKind::group:
      row.title = QString::fromStdString(dm.name.value_or(std::string()));
      break;
    default:
      row.title = QString::fromStdString(in.partner->nickname);
      break;
  }
  if (group) {
    row.avatar = QString::fromStdString(dm.icon.value_or(std::string()));
  } else {
    row.avatar = QString::fromStdString(in.partner->avatar);
    row.userId = QString::fromStdString(in.partner->userId);
  }
  row.anonymous = group && dm.isAnonymous;
  row.favorited = bl::dm_ext::isFavorited(dm);

  if (in.last) {
    row.hasPreview = true;
    QString text = resolvePreviewUsers(bl::displayText(*in.last), in.userNames);
    // Joins a circle notice into one line before the service branch keeps only the first line;
    // otherwise the text after a break would be lost.
    if (dm.type == ChannelType::circleNotice) text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The selected conversation shows its last message instead of its draft. For the others the
    // order matters: a draft comes before the blocked note, and the note before the message text.
    std::optional<QString> draft = selected ? std::nullopt : dmDraftText(in, richPreview);
    if (draft) {
      row.isDraft = true;
      row.preview = *draft;
    } else if (in.authorBlocked) {
      row.preview = QLatin1Char('[') + tr.dmListMessageBlocked() + QLatin1Char(']');
    } else if (isServiceType(dm.type)) {
      QString first = text.section(QLatin1Char('\n'), 0, 0);
      // Removes the first heading mark, so "# Update" is shown as "Update".
      const int at = first.indexOf(QStringLiteral("# "));
      if (at >= 0) first.remove(at, 2);
      row.preview = first;
    } else {
      row.preview = oneLine(text);
    }
    // The send status describes the last message, so it is left out while a draft stands in its
    // place. Failed is tested first and wins if both flags are set.
    if (!row.isDraft) {
      if (in.last->flags & boxes::LastMessageState::failed)
        row.status = DmRowStatus::failed;
      else if (in.last->flags & boxes::LastMessageState::sending)
        row.status = DmRowStatus::sending;
    }
  }
  row.time = dmRowTime(in.last, in.draftTime);
  // A row shows either a number or a dot: the dot is considered only when nothing is unread.
  if (in.unread > 0)
    row.badgeCount = in.unread;
  else
    row.badgeDot = in.badgeFlag;
  row.phone = group && in.inCall;
  if (group)
    row.menu = DmRowMenu::group;
  else if (!isServiceType(dm.type))
    row.menu = DmRowMenu::direct;
  return row;
}

QString humanFriendlyRelatively(const QDateTime& time, const QDateTime& now, bool displayTimeAcrossYears) {
  return utils::DateTimeFormatter::humanFriendlyRelatively(time, now, displayTimeAcrossYears);
}

// Gives the smallest scroll that shows the whole row. With rows of 60, separators of 4 and no
// offset, row 5 spans 320 to 380. A viewport of 300 at 0 ends above its bottom, so the target is
// 80; at 350 its top is hidden, so the target is 320.
std::optional<double> dmScrollTarget(const DmListGeometry& g, int index, double contentY, double viewportHeight,
                                     double minY, double maxY) {
  if (index < 0) return std::nullopt;
  const double rowTop = g.firstRowOffset + index * (g.separatorHeight + g.itemHeight);
  const double rowBottom = rowTop + g.itemHeight;
  const double visibleEnd = contentY + viewportHeight;
  if (rowTop >= contentY && rowBottom <= visibleEnd) return std::nullopt;
  const double target = rowBottom >= visibleEnd ? rowBottom - viewportHeight : rowTop;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  return std::clamp(target, minY, std::max(minY, maxY));
}

}  // namespace korvella::chat

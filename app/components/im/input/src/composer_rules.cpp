/*
 * Turns values into values for the composer, without touching the field, the store or the network.
 * Texts and caret positions are those of the markup, and the caller applies what comes back.
 * draftExtra and replyIdFromExtra are the two ends of one format, so a change to one has to be
 * matched in the other.
 */
#include "app/components/im/input/src/composer_rules.h"

#include <algorithm>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::im::composer {

SendCheck checkSend(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return SendCheck::nothing;
  return trimmed.size() > kSendLimit ? SendCheck::tooLong : SendCheck::send;
}

QString userMentionMarkup(const QString& userId) { return QStringLiteral("@{!") + userId + QLatin1Char('}'); }

std::optional<TextAndCaret> withReplyMention(const QString& text, const ReplyContext& c) {
  if (c.authorId.isEmpty() || c.authorId == c.myId || c.oneToOne || c.crossPosted) return std::nullopt;
  const QString mention = userMentionMarkup(c.authorId);
  if (text.isEmpty()) {
    const QString next = mention + QLatin1Char(' ');
    return TextAndCaret{next, int(next.size())};
  }
  // The mention is looked for anywhere in the text, so replying twice to one author adds it once.
  if (text.contains(mention)) return std::nullopt;
  const QString next = mention + QLatin1Char(' ') + text;
  return TextAndCaret{next, int(next.size())};
}

std::optional<QString> draftExtra(std::optional<int64_t> replyMessageId) {
  if (!replyMessageId) return std::nullopt;
  QJsonObject o;
  // Must stay a string: replyIdFromExtra turns down a JSON number, and an id above 2^53 might not
  // survive as a double.
  o.insert(QStringLiteral("replyMessageId"), QString::number(*replyMessageId));
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<int64_t> replyIdFromExtra(const std::optional<QString>& extra) {
  if (!extra || extra->isEmpty()) return std::nullopt;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(extra->toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonValue value = doc.object().value(QStringLiteral("replyMessageId"));
  if (!value.isString()) return std::nullopt;
  const QString digits = value.toString();
  // The largest int64 has 19 digits; a 19-digit value above it is caught by ok below.
  if (digits.isEmpty() || digits.size() > 19) return std::nullopt;
  // isDigit also accepts digits of other scripts, which lie above '9', so the second test leaves 0
  // to 9.
  for (const QChar ch : digits)
    if (!ch.isDigit() || ch.unicode() > '9') return std::nullopt;
  bool ok = false;
  const qlonglong id = digits.toLongLong(&ok);
  if (!ok || id <= 0) return std::nullopt;
  return int64_t(id);
}

TextAndCaret takeBack(const QString& field, int caret, const QString& content) {
  if (field.isEmpty()) return {content, int(content.size())};
  // Taking "XY" back into "abcd" at caret 2 gives "abXYcd" with the caret at 4.
  const int at = std::clamp(caret, 0, int(field.size()));
  return {field.left(at) + content + field.mid(at), at + int(content.size())};
}

QString hintText(const HintInput& in) {
  const auto& t = l10n::tr();
  if (in.slowMode && in.exempt) return t.slowModeEnabled();
  if (in.slowMode) return in.slowModeText;
  if (in.community) return t.composerSendTo(in.channelName);
  return t.composerDmHint();
}

}  // namespace korvella::im::composer

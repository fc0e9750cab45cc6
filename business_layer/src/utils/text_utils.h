// Text helpers: blank tests, links, search, shortening, the asynchronous
// replace, mention tokens, contact-list sort keys, durations and counts.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <qcoro/qcorotask.h>

namespace korvella::bl {

using Duration = std::chrono::microseconds;

// Present and not empty; white space counts as content.
bool isNotBlank(const std::optional<QString>& text);
const QRegularExpression& urlPattern();
bool isUrl(const QString& text);  // the pattern anywhere in the text
bool fuzzyContains(const QString& text, const QString& other);
bool isSelf(const std::string& userId);  // the signed-in user's id
// More than 10 grapheme clusters: the first 10 and "...".
QString ellipse(const QString& text);
QStringList splitWhitespace(const QString& text);
QString removeLinkBreaking(const QString& text, const QString& replaceWith = QStringLiteral(" "));

// Replacers run one after another in match order; a failing replacer fails the whole.
using AsyncReplacer = std::function<QCoro::Task<QString>(const QRegularExpressionMatch& match)>;
QCoro::Task<QString> replaceAllMappedAsync(QString text, QRegularExpression pattern, AsyncReplacer replace);

// "@{" + sign + id + "}": "!" a user, "&" a role, "@" a user reference the system wrote.
struct MentionSign {
  QString sign;
  QString id;

  static MentionSign fromString(const QString& text);
  // Expects a full form (a match of the mention pattern).
  static MentionSign fromFullString(const QString& text);
  QString toFullString() const;
  QString toStringWithoutPrefix() const;
  QString toString() const;
  bool isUser() const;
  bool isRole() const;
  bool operator==(const MentionSign&) const = default;
};

struct MentionChannel {
  QString channelId;
  QString toFullString() const;  // "${#" + id + "}"
};

class MentionChannelUtils {
 public:
  // The channel's name, or the "Channel Not Found" text. Without `global`
  // a channel of another community counts as not found.
  static QString getDisplayText(const std::string& channelId, const std::string& communityId, bool global = false);
};

// The trimmed name's pinyin form lower-cased ("" for an empty name).
QString contactDisplayNameSortKey(const QString& name);
// "A" to "Z" from the first character's pinyin form, else "#".
QString contactAlphabetTag(const QString& name);
// Chinese characters spelt in Latin letters without tones, "ü" as "v", one
// space between consecutive Chinese characters, other text kept.
QString pinyinForm(const QString& text);

QString formatMmSs(Duration d);
QString formatHhMmSs(Duration d);
QString _twoDigits(int64_t n);
QString formatHumanFriendly(Duration d);

QString formatNum(int64_t n);
QString showMax99(int64_t n);

}  // namespace korvella::bl

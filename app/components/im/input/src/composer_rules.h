// The composer's decisions, free of screens: what Enter does with a text, the
// reply mention, the draft's reply reference, the hint, and where a text
// taken back goes.
#pragma once

#include <cstdint>
#include <optional>

#include <QtCore/QString>

namespace korvella::im::composer {

inline constexpr int kSendLimit = 5000;      // UTF-16 units of the trimmed markup
inline constexpr int kSendThrottleMs = 500;  // one send per window, for every composer

enum class SendCheck { nothing, tooLong, send };
// Blanks are nothing; over the limit (mentions count with their markup) is refused.
SendCheck checkSend(const QString& text);

// "@{!" + id + "}"
QString userMentionMarkup(const QString& userId);

struct ReplyContext {
  QString authorId;
  QString myId;
  bool oneToOne = false;  // a direct message (plain or encrypted), not a group
  bool crossPosted = false;
};
// The field's text after a reply request and where the caret goes: the
// author's mention at the start once, except for one's own, one-to-one and
// cross-posted messages. None: the text stays as it is.
struct TextAndCaret {
  QString text;
  int caret = 0;
};
std::optional<TextAndCaret> withReplyMention(const QString& text, const ReplyContext& context);

// The draft's extra: {"replyMessageId": "<id>"} with a reply target, none otherwise.
std::optional<QString> draftExtra(std::optional<int64_t> replyMessageId);
// The reply reference of a draft's extra; none for anything malformed.
std::optional<int64_t> replyIdFromExtra(const std::optional<QString>& extra);

// A text taken back into the field ("Edit again"): the whole field when it is
// empty, else inserted at the caret.
TextAndCaret takeBack(const QString& field, int caret, const QString& content);

struct HintInput {
  bool slowMode = false;
  bool exempt = false;
  QString slowModeText;
  bool community = false;
  QString channelName;
};
QString hintText(const HintInput& input);

}  // namespace korvella::im::composer

// Inline syntaxes of message text: each turns one kind of token into a span; `BaseInline::generate` splits a
// text into spans with an ordered list of them, and `toRichText` turns spans into the markup one rich text
// item shows.
#pragma once

#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <memory>
#include <optional>
#include <vector>

namespace korvella::inlines {

enum class SpanKind {
  text,         // plain run
  bold,         // weight 700, or plain in preview
  emoji,        // `target` = emoji name
  channel,      // `target` = channel id, `text` = "#" + name
  mention,      // `target` = sign + id, `text` = "@" + name
  messageLink,  // `target` = URL, `text` = name or the "#Unknown" fallback (`fallback`)
  link,         // `target` = URL
  specialLink,  // share links: `target` = URL, `text` = label
  highlight,    // a search keyword
  editMark,     // " (Edited)"
  dateTime,
};

struct InlineSpan {
  SpanKind kind = SpanKind::text;
  QString text;
  QString target;
  bool fallback = false;   // message link that found nothing to name
  QColor color;            // a role mention's colour; invalid: the mention colour
  bool mentionMe = false;  // a mention of the signed-in user, highlighted
  bool operator==(const InlineSpan&) const = default;
};

// What the spans read of the state while they are built. The defaults read the channel and conversation
// state; users, roles and communities have no synchronous source here and read as unknown.
class NameSource {
 public:
  virtual ~NameSource() = default;
  struct Channel {
    QString name;
    QString communityId;
  };
  struct Conversation {
    bool oneToOne = false;
    QString recipient;
    QString name;  // group name; empty: none
  };
  virtual std::optional<Channel> channel(const QString& channelId) const;
  virtual std::optional<Conversation> conversation(const QString& channelId) const;
  virtual std::optional<QString> userName(const QString& userId) const;
  virtual std::optional<QString> roleName(const QString& roleId) const;
  virtual QColor roleColor(const QString& roleId) const;
  virtual std::optional<QString> communityName(const QString& communityId) const;
  // The signed-in user, the roles held in a community, and the "highlightMentionMe" experiment.
  virtual QString currentUserId() const;
  virtual std::vector<QString> currentUserRoleIds(const QString& communityId) const;
  virtual bool highlightMentionMe() const;
  // The "#"-less text of a channel reference; "Channel Not Found" for a missing or (unless `anyCommunity`)
  // foreign channel.
  QString channelDisplayText(const QString& channelId, const QString& communityId, bool anyCommunity) const;

  static const NameSource& state();
};

// The build context: the nearest community and channel (empty outside any) and the reader of names.
struct InlineContext {
  QString communityId;
  QString channelId;
  const NameSource* names = &NameSource::state();
};

class BaseInline {
 public:
  virtual ~BaseInline() = default;
  virtual QString exp() const = 0;
  virtual QRegularExpression::PatternOptions options() const { return QRegularExpression::NoPatternOption; }
  virtual InlineSpan span(const InlineContext& context, const QString& token) const = 0;

  using List = std::vector<std::shared_ptr<const BaseInline>>;
  static std::vector<InlineSpan> generate(const InlineContext& context, const QString& text, const List& inlines);
};

class EmojiMd final : public BaseInline {
 public:
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;
};

class ChannelMd final : public BaseInline {
 public:
  explicit ChannelMd(bool anyCommunity = false) : anyCommunity_(anyCommunity) {}
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;

 private:
  bool anyCommunity_;
};

class BoldMd final : public BaseInline {
 public:
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;
};

class MentionMd final : public BaseInline {
 public:
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;
};

// Links to messages on the message-link host (`HostConfig::mainWebDomain`).
class MessageLinkMd final : public BaseInline {
 public:
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;
  struct Target {
    QString channelId;
    qint64 messageId = 0;
  };
  // The channel and message of a message link on the host; none for anything else.
  static std::optional<Target> parse(const QString& url);
};

class LinkMd final : public BaseInline {
 public:
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;
};

class HighlightTextMd final : public BaseInline {
 public:
  explicit HighlightTextMd(QStringList keywords);
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;
  bool empty() const { return keywords_.isEmpty(); }
  const QStringList& keywords() const { return keywords_; }

 private:
  QStringList keywords_;
};

class FollowingMarkMd final : public BaseInline {
 public:
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;
  static QString marker();  // U+0000 "edited" U+0000
};

class DateTimeMd final : public BaseInline {
 public:
  QString exp() const override;
  InlineSpan span(const InlineContext& context, const QString& token) const override;
};

// The six message syntaxes in their fixed order, then `extra`.
BaseInline::List markdownInlines(bool anyCommunityChannels = false, BaseInline::List extra = {});

struct RichTextStyle {
  bool preview = false;
  bool colorMentions = true;
  double fontSize = 14;
  double lineHeight = 0;  // 0: none (taken as 1)
  QColor linkColor;       // bluePrimary
  QColor mentionColor;    // primary01
  QColor chipColor;       // primary02 (message links, highlights)
  QColor editColor;       // icon07
  QString iconFamily = QStringLiteral("icons");
  int emojiSize = 0;  // 0: font size times line height
};

// One rich text of the spans. Every run that comes from content or names is escaped; only the pictures of
// the emoji set are ever referenced.
QString toRichText(const std::vector<InlineSpan>& spans, const RichTextStyle& style);

}  // namespace korvella::inlines

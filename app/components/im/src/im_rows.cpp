/*
 * Turns message records, the row rules and the known names into plain values for QML: strings for
 * enum results, maps for groups of fields, and empty values where there is no record. ImMessage
 * answers for one record, and ImRows mostly checks that a record is valid and forwards to the rule
 * functions. Message markup is cached under a key that includes the version of ShownNames, so name
 * changes have to raise that version. LinkGuard sorts a tapped link into an internal target or a
 * single running call of the outside handler. Names, text styles, quote texts, the clock and the
 * own-id override are statics shared by the whole process.
 */
#include "app/components/im/src/im_rows.h"

#include "app/components/identity/src/user_info_opener.h"
#include "app/components/im/src/painted_rich_text.h"
#include "business_layer/src/providers/message_text/message_text.h"

#include <QtCore/QTimer>
#include <QtGui/QFont>

#include <algorithm>

#include "app/components/identity/src/live_views.h"
#include "app/components/im/src/message_rules.h"
#include "app/utils/opening/channel_opener.h"
#include "app/inlines/emojis.h"
#include "app/inlines/rich_text_cache.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/im/message_x.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/text_utils.h"
#include "extensions/src/bounded_json.h"
#include "provider/src/provider.h"

namespace korvella::im {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
QString qs(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }

// The own id a test set on a rows singleton, and that singleton: the id goes with it.
struct OwnOverride {
  std::optional<QString> id;
  const void* setBy = nullptr;
};
OwnOverride& ownOverride() {
  static OwnOverride own;
  return own;
}

// A message's one-line text (its content until the message store supplies it).
QString messageText(const models::MessageStruct& m) {
  if (const auto& text = bl::storeLinks().message2text) return qs(text(m));
  return qs(m.content);
}

struct TextStyle {
  QColor link, mention, chip, edit;
  double fontSize = 0, lineHeight = 0;
  bool operator==(const TextStyle&) const = default;
};
// Few: one per theme and text size.
std::vector<TextStyle>& textStyles() {
  // textStyle() hands out positions in this list, so it may only grow: removing or reordering
  // entries would make an index already handed out name another style.
  static std::vector<TextStyle> styles;
  return styles;
}

// The last text seen for a quoted message, for when its text is gone (a message the store no longer holds).
QHash<qint64, QString>& lastQuoteTexts() {
  static QHash<qint64, QString> texts;
  return texts;
}
}  // namespace

// ---- record ----

QString ImMessage::messageId() const { return m_ ? QString::number(m_->messageId) : QString(); }
// Like the accessors around it, answers with an empty value when there is no record, so a binding
// can read it without a check.
QString ImMessage::channelId() const { return m_ ? qs(m_->channelId) : QString(); }
QString ImMessage::communityId() const { return m_ ? qs(m_->communityId) : QString(); }
QString ImMessage::author() const { return m_ ? qs(m_->author) : QString(); }
QString ImMessage::content() const { return m_ ? qs(m_->content) : QString(); }
QDateTime ImMessage::time() const { return m_ ? m_->time : QDateTime(); }
QString ImMessage::type() const { return m_ ? QString::fromLatin1(models::messageTypeName(m_->type)) : QString(); }
QString ImMessage::sendStatus() const {
  return m_ ? QString::fromLatin1(models::sendStatusName(m_->sendStatus)) : QString();
}
QString ImMessage::retractId() const { return m_ ? qs(m_->retractId) : QString(); }
// Message ids leave as decimal text, because a JavaScript number is exact only up to 2^53 and an
// id has 64 bits.
QString ImMessage::referenceId() const { return m_ && m_->referenceId ? QString::number(*m_->referenceId) : QString(); }
QString ImMessage::pinId() const { return m_ ? qs(m_->pinId) : QString(); }
bool ImMessage::isEdited() const { return m_ && m_->isEdited; }
int ImMessage::flags() const { return m_ ? static_cast<int>(m_->flags) : 0; }
bool ImMessage::hasAttachments() const { return m_ && im::hasAttachments(*m_); }
bool ImMessage::recalled() const { return m_ && isRecalled(*m_); }
bool ImMessage::desktopMenu() const { return m_ && im::hasDesktopMenu(*m_, false, true); }
// Can be false for a message that does have reactions: those that shownReaction() refuses do not
// count.
bool ImMessage::shownReactions() const {
  return m_ && m_->reactions && std::any_of(m_->reactions->begin(), m_->reactions->end(), shownReaction);
}

// clock() returns the function itself and the second pair of parentheses calls it, so replacing
// that function moves "now" here and in expired().
QString ImMessage::humanTime() const { return m_ ? humanFriendlyTime(time(), ImRows::clock()()) : QString(); }
bool ImMessage::textBubbleRow() const { return m_ && im::isTextBubbleRow(*m_); }
bool ImMessage::longText() const { return m_ && im::bubbleTextCut(m_->content); }
// A record without an author is never own, even when the own id is empty too.
bool ImMessage::own() const { return m_ && !m_->author.empty() && author() == ImRows::shownOwnUserId(); }
QString ImMessage::leftColumn(bool selectable) const {
  if (!m_) return {};
  // There is no default case, so an enumerator added later can be reported at build time; the
  // return after the switch serves values outside the enum. rowItem() and bodyItem() are built the
  // same way.
  switch (im::leftColumn(*m_, own(), selectable)) {
    case LeftColumn::none:
      return QStringLiteral("none");
    case LeftColumn::checkbox:
      return QStringLiteral("checkbox");
    case LeftColumn::spinner:
      return QStringLiteral("spinner");
    case LeftColumn::failure:
      return QStringLiteral("failure");
  }
  return {};
}
QString ImMessage::authorName() const {
  return m_ ? ShownNames::instance().userName(author()).value_or(QString()) : QString();
}
bool ImMessage::authorOpens() const { return m_ && components::UserInfoOpener::opensFor(author()); }
QVariantMap ImMessage::crossPost() const {
  // Must come before m_->cross is read. The map then either is empty or has all four keys, with an
  // empty string for a field that is absent.
  if (!crossPosted()) return {};
  const models::Cross& c = *m_->cross;
  auto text = [](const std::optional<std::string>& v) { return QString::fromStdString(v.value_or(std::string())); };
  return {{QStringLiteral("communityId"), text(c.communityId)},
          {QStringLiteral("communityName"), text(c.communityName)},
          {QStringLiteral("communityIcon"), text(c.communityIcon)},
          {QStringLiteral("channelName"), text(c.channelName)}};
}
// A message without destructAt never expires, and one whose time is exactly now already has.
bool ImMessage::expired() const { return m_ && m_->destructAt && *m_->destructAt <= ImRows::clock()(); }
bool ImMessage::deleted() const { return m_ && bl::message_x::isDeleted(*m_); }
// Remembers each non-empty text by message id, so a quote keeps its words after the store has lost
// them. The localised prompt appears only when no text was remembered.
QString ImMessage::referenceText() const {
  if (!m_) return {};
  const QString text = messageText(*m_);
  auto& last = lastQuoteTexts();
  if (!text.isEmpty()) {
    last.insert(m_->messageId, text);
    // Bounds the table by dropping everything: the 201st id empties it, the entry just added
    // included. The text returned below is a separate value and is not affected.
    if (last.size() > 200) last.clear();
    return text;
  }
  const auto it = last.constFind(m_->messageId);
  return it != last.constEnd() ? *it : l10n::tr().clickToView();
}
QString ImMessage::quoteText() const {
  if (!m_) return {};
  // The order decides: a message that is both recalled and deleted reads as recalled.
  return recalled() ? l10n::tr().quotedMessageRecalled() : deleted() ? l10n::tr().quotedMessageDeleted() : referenceText();
}
bool ImMessage::quoteIcon() const { return m_ && !recalled() && !deleted() && hasAttachments(); }

// Refuses a null entry as well as a name the emoji set does not contain.
bool shownReaction(const models::ReactionPtr& r) {
  return r && inlines::Emojis::instance().containName(QString::fromStdString(r->name));
}

QPointF leftCorners(const models::MessageStruct* previous, const models::MessageStruct& message,
                    const models::MessageStruct* next) {
  const auto r = getBorderRadius(previous, message, next, hasAttachments(message));
  // The point only carries two radii: x is the top left one, y the bottom left.
  return {r.topLeft, r.bottomLeft};
}

// ---- names ----

ShownNames& ShownNames::instance() {
  static ShownNames names;
  return names;
}

namespace {

// Names nobody set here come from the stores, so mentions read as names in the running client.
const models::RolePtr* storedRole(const QString& id) {
  // Callers test the returned pointer and then the RolePtr behind it, as either can be null.
  auto* c = provider::Container::root();
  return c ? c->read(bl::rolesProvider).find(id.toStdString()) : nullptr;
}

}  // namespace

// A name set here wins over the store's, and without a root container only the names set here are
// found. nullopt keeps an unknown id apart from a user whose name is empty.
std::optional<QString> ShownNames::userName(const QString& id) const {
  if (const auto it = users_.find(id); it != users_.end()) return *it;
  if (auto* c = provider::Container::root()) {
    const bl::UserState& user = c->read(bl::userProvider(id.toStdString()));
    if (user) return bl::displayName(*user);
  }
  return std::nullopt;
}
std::optional<QString> ShownNames::roleName(const QString& id) const {
  if (const auto it = roles_.find(id); it != roles_.end()) return *it;
  if (const auto* role = storedRole(id); role && *role) return bl::showName(**role);
  return std::nullopt;
}
QColor ShownNames::roleColor(const QString& id) const {
  // setRole() records a colour every time, so a role set here with an invalid colour yields that
  // one and not the stored colour.
  if (const auto it = roleColors_.find(id); it != roleColors_.end()) return *it;
  if (const auto* role = storedRole(id); role && *role)
    return components::shownRoleColor((*role)->color).value_or(QColor());
  return QColor();
}
// Knows only the names set here, while channel() and conversation() go on to the NameSource base
// for an id they do not hold.
std::optional<QString> ShownNames::communityName(const QString& id) const {
  const auto it = communities_.find(id);
  return it == communities_.end() ? std::nullopt : std::optional(*it);
}
std::optional<ShownNames::Channel> ShownNames::channel(const QString& id) const {
  const auto it = channels_.find(id);
  return it == channels_.end() ? NameSource::channel(id) : std::optional(*it);
}
std::optional<ShownNames::Conversation> ShownNames::conversation(const QString& id) const {
  const auto it = conversations_.find(id);
  return it == conversations_.end() ? NameSource::conversation(id) : std::optional(*it);
}
// The version is part of the cache key in textMarkup(). A setter that did not raise it would leave
// the old name showing in cached markup.
void ShownNames::setUser(const QString& id, const QString& name) { users_.insert(id, name), ++version_; }
void ShownNames::setRole(const QString& id, const QString& name, const QColor& color) {
  roles_.insert(id, name);
  roleColors_.insert(id, color);
  ++version_;
}
void ShownNames::setCommunity(const QString& id, const QString& name) { communities_.insert(id, name), ++version_; }
void ShownNames::setChannel(const QString& id, const QString& name, const QString& communityId) {
  channels_.insert(id, Channel{name, communityId});
  ++version_;
}
void ShownNames::setConversation(const QString& id, const Conversation& c) { conversations_.insert(id, c), ++version_; }
void ShownNames::clear() {
  users_.clear(), roles_.clear(), communities_.clear(), roleColors_.clear(), channels_.clear(), conversations_.clear();
  // Raised here too, not reset: a version that went back to an earlier number would match keys
  // made with the old names.
  ++version_;
}

// ---- rows ----

std::function<QDateTime()>& ImRows::clock() {
  // UTC: what reads it converts, and the local clock would ask the C library for the zone each time.
  static std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
  return now;
}

ImRows::~ImRows() {
  // Only the instance that set the id last takes it away again; another ImRows destroyed meanwhile
  // leaves it in place. The address is compared and never followed.
  if (ownOverride().setBy == this) ownOverride() = {};
}

// Static so that ImMessage::own(), which has no ImRows at hand, compares with the same id.
QString ImRows::shownOwnUserId() { return ownOverride().id.value_or(qs(bl::loggedInUserId())); }
QString ImRows::ownUserId() const { return shownOwnUserId(); }

void ImRows::setOwnUserId(const QString& id) {
  ownOverride() = {id, this};
  emit ownUserIdChanged();
}

// Parse errors end here: text that is not JSON, or not a message, gives an empty record and a
// warning in the log instead of an exception passing into QML.
ImMessage ImRows::fromJson(const QString& json) const {
  try {
    return ImMessage(models::MessageStruct::fromJson(json::parseBoundedOrThrow(json.toStdString())));
  } catch (const std::exception& e) {
    qWarning("message fixture not read: %s", e.what());
    return ImMessage();
  }
}

bool ImRows::shouldMergeMessage(const ImMessage& previous, const ImMessage& current) const {
  // Only the current record must be valid. The previous one goes on as a pointer, so the rule
  // itself decides what a missing neighbour means; leftCorners() treats its neighbours the same
  // way.
  return current.valid() && im::shouldMergeMessage(previous.get(), *current.get());
}

QPointF ImRows::leftCorners(const ImMessage& previous, const ImMessage& message, const ImMessage& next) const {
  return message.valid() ? im::leftCorners(previous.get(), *message.get(), next.get()) : QPointF();
}

QString ImRows::rowItem(const ImMessage& m) const {
  if (!m.valid()) return {};
  switch (im::rowItem(*m.get())) {
    case RowItem::start:
      return QStringLiteral("start");
    case RowItem::becomeFriends:
      return QStringLiteral("becomeFriends");
    case RowItem::groupChatText:
      return QStringLiteral("groupChatText");
    case RowItem::commonTips:
      return QStringLiteral("commonTips");
    case RowItem::selfDestructDurationChanged:
      return QStringLiteral("selfDestructDurationChanged");
    case RowItem::tips:
      return QStringLiteral("tips");
    case RowItem::recalled:
      return QStringLiteral("recalled");
    case RowItem::full:
      return QStringLiteral("full");
  }
  return {};
}

// An empty string means there is no record, while "none" is the rule's answer for a message that
// exists.
QString ImRows::bodyItem(const ImMessage& m) const {
  if (!m.valid()) return {};
  switch (im::bodyItem(*m.get())) {
    case BodyItem::welcome:
      return QStringLiteral("welcome");
    case BodyItem::text:
      return QStringLiteral("text");
    case BodyItem::none:
      return QStringLiteral("none");
    case BodyItem::checkIn:
      return QStringLiteral("checkIn");
    case BodyItem::files:
      return QStringLiteral("files");
    case BodyItem::richText:
      return QStringLiteral("richText");
    case BodyItem::call:
      return QStringLiteral("call");
    case BodyItem::unsupported:
      return QStringLiteral("unsupported");
  }
  return {};
}

bool ImRows::isBubbled(const ImMessage& m) const { return m.valid() && im::isBubbled(*m.get()); }
bool ImRows::isTextBubbleRow(const ImMessage& m) const { return m.textBubbleRow(); }
bool ImRows::isOwn(const ImMessage& m) const { return m.own(); }
bool ImRows::isEphemeral(const ImMessage& m) const { return m.valid() && bl::message_x::isEphemeral(*m.get()); }

QString ImRows::leftColumn(const ImMessage& m, bool selectable) const { return m.leftColumn(selectable); }

bool ImRows::canResend(const ImMessage& m) const { return m.valid() && bl::message_struct_x::canResend(*m.get()); }

bool ImRows::hasDesktopMenu(const ImMessage& m, bool isPreview, bool interactive) const {
  return m.valid() && im::hasDesktopMenu(*m.get(), isPreview, interactive);
}

QString ImRows::singleEmoji(const ImMessage& m) const {
  return m.valid() ? im::singleEmoji(im::bubbleText(m.get()->content)).value_or(QString()) : QString();
}
QString ImRows::emojiUrl(const QString& name) const {
  // An unknown name gives an empty string rather than the address of a picture that is not in the
  // set.
  return inlines::Emojis::instance().containName(name) ? inlines::Emojis::getAssetUrl(name) : QString();
}
QStringList ImRows::previewLinks(const ImMessage& m) const {
  // The links of the text the bubble shows: a search of megabytes of text would hold the row.
  return m.valid() ? im::previewLinks(im::bubbleText(m.get()->content)) : QStringList();
}
QString ImRows::humanTime(const ImMessage& m) const { return m.humanTime(); }

namespace {
// Builds the HTML of a message's text or takes it from the shared cache. The number of parts
// enters the key through the text itself, so one part and two parts of a long message are separate
// entries.
QString textMarkup(const ImMessage& m, const QString& communityId, const QColor& link, const QColor& mention,
                   const QColor& chip, const QColor& edit, double fontSize, double lineHeight, int parts = 1) {
  if (!m.valid()) return {};
  const QString text = imTextContent(*m.get(), parts);
  const auto& message = *m.get();
  const QStringList keywords = message.highlightContent ? QStringList{qs(*message.highlightContent)} : QStringList();
  inlines::RichTextStyle style;
  style.linkColor = link;
  style.mentionColor = mention;
  style.chipColor = chip;
  style.editColor = edit;
  style.fontSize = fontSize;
  style.lineHeight = lineHeight;
  // Hashes what the closure below reads beyond the message, its text and the names: community,
  // keywords, colours and sizes. A new input to the closure needs a place here or in the key, or
  // one caller would be given markup made for another.
  const quint32 variant =
      static_cast<quint32>(qHashMulti(0, communityId, keywords, style.linkColor.rgba(), style.mentionColor.rgba(),
                                      style.chipColor.rgba(), style.editColor.rgba(), fontSize, lineHeight));
  const inlines::RichTextCache::Key key{message.messageId, text, ShownNames::instance().version(), variant};
  // The closure captures locals by reference, so it may run during this call but must not be kept
  // after it.
  return inlines::RichTextCache::shared().get(key, [&] {
    inlines::InlineContext context;
    context.communityId = communityId;
    context.channelId = m.channelId();
    context.names = &ShownNames::instance();
    inlines::BaseInline::List extra{std::make_shared<inlines::FollowingMarkMd>()};
    if (!keywords.isEmpty()) extra.push_back(std::make_shared<inlines::HighlightTextMd>(keywords));
    return inlines::toRichText(inlines::BaseInline::generate(context, text, inlines::markdownInlines(false, extra)),
                               style);
  });
}
}  // namespace

QString ImRows::textHtml(const ImMessage& m, const QString& communityId, const QColor& link, const QColor& mention,
                         const QColor& chip, const QColor& edit, double fontSize, double lineHeight,
                         int parts) const {
  return textMarkup(m, communityId, link, mention, chip, edit, fontSize, lineHeight, parts);
}

// Registers a set of colours and sizes and returns its index, so a row can pass one int instead of
// six values. Equal sets share an index: the first set gets 0, a different one 1, and the first
// again 0.
int ImRows::textStyle(const QColor& link, const QColor& mention, const QColor& chip, const QColor& edit,
                      double fontSize, double lineHeight) {
  auto& styles = textStyles();
  const TextStyle style{link, mention, chip, edit, fontSize, lineHeight};
  const auto it = std::find(styles.begin(), styles.end(), style);
  if (it != styles.end()) return int(it - styles.begin());
  styles.push_back(style);
  return int(styles.size()) - 1;
}

QString ImRows::styledTextHtml(const ImMessage& m, const QString& communityId, int style) const {
  return styledMarkup(m, communityId, style);
}

QString ImRows::styledMarkup(const ImMessage& m, const QString& communityId, int style, int parts) {
  const auto& styles = textStyles();
  // An index that textStyle() never returned, -1 for instance, gives no markup.
  if (style < 0 || size_t(style) >= styles.size()) return {};
  // A reference into the shared vector: nothing called from here may register a style, since
  // push_back can move the entries.
  const TextStyle& s = styles[size_t(style)];
  return textMarkup(m, communityId, s.link, s.mention, s.chip, s.edit, s.fontSize, s.lineHeight, parts);
}

double ImRows::richTextNaturalWidth(const QString& html, const QString& fontFamily, int pixelSize,
                                    double lineHeight) const {
  QFont font;
  font.setFamily(fontFamily);
  font.setPixelSize(pixelSize);
  return im::richTextNaturalWidth(html, font, lineHeight);
}

QString ImRows::excerptHtml(const QString& text, int emojiSize) const {
  // Emoji and user ("!") or role ("&") mentions; the "@" sign stays literal here.
  class ExcerptMention final : public inlines::BaseInline {
   public:
    // Matches "@{!123456789}" and "@{&123456789}", with 9 to 20 digits; a shorter number stays
    // plain text.
    QString exp() const override { return QStringLiteral("@\\{[!&]\\d{9,20}}"); }
    inlines::InlineSpan span(const inlines::InlineContext& c, const QString& token) const override {
      // Only the pattern differs from MentionMd, which still turns the token into its span, so the
      // lookup of names stays in one place.
      return inlines::MentionMd().span(c, token);
    }
  };
  inlines::InlineContext context;
  context.names = &ShownNames::instance();
  inlines::RichTextStyle style;
  style.preview = true;
  style.emojiSize = emojiSize;
  const inlines::BaseInline::List list{std::make_shared<inlines::EmojiMd>(), std::make_shared<ExcerptMention>()};
  return inlines::toRichText(inlines::BaseInline::generate(context, text, list), style);
}

QString ImRows::welcomeTemplate(const ImMessage& m, bool bot) const {
  if (!m.valid()) return {};
  const auto& t = l10n::tr();
  // The bot's greeting comes first and does not depend on the id. For the others the message id is
  // the only input to the choice, and the default case takes index 4 and whatever lies beyond it.
  if (bot) return t.welcomeBot();
  switch (welcomeIndex(m.get()->messageId)) {
    case 0:
      return t.welcome0();
    case 1:
      return t.welcome1();
    case 2:
      return t.welcome2();
    case 3:
      return t.welcome3();
    default:
      return t.welcome4();
  }
}

QString ImRows::selfDestructText(const ImMessage& m) const {
  return m.valid() ? selfDestructDurationChangedText(m.get()->destructDuration) : QString();
}

bool ImRows::showEditAgain(const ImMessage& m) const {
  return m.valid() && im::showEditAgain(*m.get(), ownUserId().toStdString());
}

QString ImRows::userName(const QString& userId) const {
  return ShownNames::instance().userName(userId).value_or(QString());
}

bool ImRows::crossCommunityOpens(const ImMessage& m, const QString& communityId) const {
  // The map is empty for a message that is not cross-posted, and a missing key reads as an empty
  // string, so that case and a source without an id both end here.
  if (m.crossPost().value(QStringLiteral("communityId")).toString().isEmpty()) return false;
  bl::CommunityAndChannelContext context;
  // "dm" marks a conversation, not a community, so it leaves the context's communityId unset. This
  // has to be settled before isVisitorMode() reads it below.
  if (!communityId.isEmpty() && communityId != QLatin1String("dm")) context.communityId = communityId;
  context.channelId = m.channelId();
  context.canOperate = !bl::isVisitorMode(context.communityId);
  return opening::checkCommunityOperate(&context);
}

void ImRows::setUserName(const QString& id, const QString& name) {
  // The name is stored before the signal goes out, so whoever reads it in response already gets
  // the new one, and markup asked for then is built under a new version. The role and channel
  // setters keep the same order.
  ShownNames::instance().setUser(id, name);
  emit namesChanged();
}
void ImRows::setRoleName(const QString& id, const QString& name, const QColor& color) {
  ShownNames::instance().setRole(id, name, color);
  emit namesChanged();
}
void ImRows::setChannelName(const QString& id, const QString& name, const QString& communityId) {
  ShownNames::instance().setChannel(id, name, communityId);
  emit namesChanged();
}

int ImRows::coverBlurRadius(const ImMessage& m, bool inWindow) const {
  return m.valid() ? im::coverBlurRadius(*m.get(), isOwn(m), inWindow) : 0;
}

void ImRows::announceDestruction(const QString& messageId) const {
  GlobalEventPlayDestrctAnimation event;
  // Text that is not a number becomes 0. Each DestructTrigger compares the id with its own and
  // plays only on a match.
  event.messageId = messageId.toLongLong();
  GlobalEvents::instance().fire(std::move(event));
}

bool ImRows::isDeleted(const ImMessage& m) const { return m.deleted(); }
bool ImRows::isExpired(const ImMessage& m) const { return m.expired(); }

QString ImRows::message2text(const ImMessage& m) const { return m.valid() ? messageText(*m.get()) : QString(); }

QString ImRows::referenceText(const ImMessage& quoted) const { return quoted.referenceText(); }

void ImRows::jumpTo(const ImMessage& m) const {
  if (!m.valid()) return;
  GlobalEventRequestJumpToMessageId event;
  event.channelId = m.get()->channelId;
  event.messageId = m.get()->messageId;
  GlobalEvents::instance().fire(std::move(event));
}

// Reads a tip from the JSON in the message's content. Whatever does not have the expected form
// gives an empty map, so a caller never sees a tip with its type or text missing.
QVariantMap ImRows::commonTip(const ImMessage& m) const {
  if (!m.valid()) return {};
  try {
    const Json j = json::parseBoundedOrThrow(m.get()->content);
    // Each key is tested before j[...] reads it, because operator[] on a const object cannot add a
    // missing key and must not be given one.
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string() || !j.contains("tip") || !j["tip"].is_string())
      return {};
    QVariantMap out{{"type", QString::fromStdString(j["type"].get<std::string>())},
                    {"tip", QString::fromStdString(j["tip"].get<std::string>())}};
    if (out["type"] == QLatin1String("channelSubscriptionNotify")) {
      const auto slotList = j.value("slots", Json::array());
      // This type needs exactly two strings. Slots ["a", "b"] give first "a" and last "b"; one
      // slot, or none because the key is missing, discards the whole tip and not just the slots.
      if (!slotList.is_array() || slotList.size() != 2 || !slotList[0].is_string() || !slotList[1].is_string())
        return {};
      out["first"] = QString::fromStdString(slotList[0].get<std::string>());
      out["last"] = QString::fromStdString(slotList[1].get<std::string>());
    }
    return out;
  } catch (const std::exception&) {
    return {};
  }
}

bool ImRows::isExpanded(const ImMessage& m) const {
  // Kept here by channel and message id and not in the row, so a row that is destroyed and made
  // again finds its state. The part counts below are kept the same way.
  return m.valid() && expanded_.contains({m.channelId(), m.get()->messageId});
}

// Sends no signal, unlike showMoreText(), so a row has to ask isExpanded() again to see the
// change.
void ImRows::setExpanded(const ImMessage& m, bool expanded) {
  if (!m.valid()) return;
  if (expanded)
    expanded_.insert({m.channelId(), m.get()->messageId});
  else
    expanded_.remove({m.channelId(), m.get()->messageId});
}

int ImRows::textParts(const ImMessage& m) const {
  // A message nobody extended has one part, and so has an invalid record: the count starts at 1,
  // not 0.
  return m.valid() ? textParts_.value({m.channelId(), m.get()->messageId}, 1) : 1;
}

bool ImRows::hasMoreText(const ImMessage& m, int parts) const {
  return m.valid() && bubbleTextCut(m.get()->content, parts);
}

void ImRows::showMoreText(const ImMessage& m) {
  if (!m.valid()) return;
  const int parts = textParts(m);
  // Stops the count once the whole text is shown. A text that fits in three parts goes from 1 to 2
  // to 3, and a further call changes nothing and sends no signal.
  if (!bubbleTextCut(m.get()->content, parts)) return;
  textParts_[{m.channelId(), m.get()->messageId}] = parts + 1;
  // Raised before the signal, so a handler that reads the version or the count sees the new
  // values.
  ++textPartsVersion_;
  emit textPartsChanged();
}

QString ImRows::accessSummary(int users, int roles) const { return im::accessSummary(users, roles); }
int ImRows::channelStartGlyph(bool notice, bool isPrivate) const { return im::channelStartGlyph(notice, isPrivate); }
bool ImRows::showGroupStartControls(bool ownerOrAdmin, bool inviteOnlyOwner) const {
  return im::showGroupStartControls(ownerOrAdmin, inviteOnlyOwner);
}

// Describes the head of a conversation in a map whose "kind" tells which other keys are present.
// An empty kind comes alone, a group brings its name, icon and members, and the remaining kinds
// bring the partner's fields.
QVariantMap ImRows::conversationStart(const QString& channelId) const {
  const auto& dmOf = bl::storeLinks().dmChannelOf;
  const auto dm = dmOf ? dmOf(channelId.toStdString()) : std::nullopt;
  bl::UserState partner;
  auto* c = provider::Container::root();
  // The partner stays empty for a group chat, for a channel that is not found and without a root
  // container.
  if (dm && dm->type != models::ChannelType::groupChat && c) partner = c->read(bl::userProvider(dm->recipient));
  // The code below follows dm and partner without testing them. It relies on this rule giving an
  // empty kind when there is no channel, and a kind other than "group" only when the partner is
  // there.
  const QString kind = conversationStartKind(dm ? std::optional(dm->type) : std::nullopt, partner.has_value());
  if (kind.isEmpty()) return {{"kind", QString()}};
  if (kind == QLatin1String("group")) {
    QStringList members;
    for (const auto& id : dm->avatarMembers.value_or(std::vector<std::string>{}))
      members.append(QString::fromStdString(id));
    return {{"kind", kind},
            {"name", QString::fromStdString(dm->name.value_or(""))},
            {"icon", QString::fromStdString(dm->icon.value_or(""))},
            {"avatarMembers", members},
            {"private", dm->isAnonymous},
            {"ownerOrAdmin", bl::dm_ext::isOwnerOrAdmin(*dm)},
            {"inviteOnlyOwner", dm->inviteMode == models::InviteMode::onlyOwner}};
  }
  return {{"kind", kind},
          {"recipient", QString::fromStdString(dm->recipient)},
          {"username", QString::fromStdString(partner->username)},
          {"deleted", partner->accountDeleted},
          {"displayName", bl::displayName(*partner)}};
}

// ---- links ----

LinkGuard::Handler& LinkGuard::handler() {
  // One handler serves every guard in the process. While none is set, open() has nothing to wait
  // for and just finishes.
  static Handler h;
  return h;
}

// Sorts a link by its prefix. Mentions, channels and messages are handled here at once and leave
// busy_ alone; everything else goes to open(), one link at a time.
void LinkGuard::activate(const QString& link) {
  if (link.startsWith(QLatin1String("mention:"))) {
    // The prefixes "mention:", "channel:" and "message:" are all 8 characters long.
    // "mention:!123456789" gives the sign "!" and the id "123456789".
    const QString body = link.mid(8);
    const bl::MentionSign mention{body.left(1), body.mid(1)};
    // Sent for users and roles alike, before a profile is asked for.
    emit mentionActivated(mention.sign, mention.id);
    // A user's mention opens the user's profile; a role's opens nothing.
    if (mention.isUser()) components::UserInfoOpener::request(mention.id);
    return;
  }
  if (link.startsWith(QLatin1String("channel:"))) {
    if (const auto& open = bl::storeLinks().openChannel) open(link.mid(8).toStdString());
    return;
  }
  if (link.startsWith(QLatin1String("message:"))) {
    const auto target = inlines::MessageLinkMd::parse(link.mid(8));
    // A message link that cannot be parsed is dropped and does not go on to the outside handler.
    if (!target) return;
    // A message of the channel already shown needs only the jump.
    if (target->channelId != channelId_)
      if (const auto& open = bl::storeLinks().openChannel) open(target->channelId.toStdString());
    const auto channelId = target->channelId.toStdString();
    const auto messageId = target->messageId;
    // The jump is requested from the event loop, after openChannel has returned. The closure holds
    // copies and names no context object, so it still fires if opening the channel destroyed this
    // guard.
    QTimer::singleShot(16, [channelId, messageId] {
      GlobalEventRequestJumpToMessageId event;
      event.channelId = channelId;
      event.messageId = messageId;
      GlobalEvents::instance().fire(std::move(event));
    });
    return;
  }
  // Further taps are ignored until finish() runs. The flag must be set before open(), which runs
  // straight away until its first suspension and may have finished by the time it returns; set
  // afterwards, it would never be cleared.
  if (busy_) return;
  busy_ = true;
  emit busyChanged();
  open(link);
}

void LinkGuard::finish() {
  busy_ = false;
  emit busyChanged();
}

// The url is taken by value, because the coroutine keeps using it after activate() has returned
// and the caller's string may be gone.
QCoro::Task<> LinkGuard::open(QString url) {
  // The guard can be destroyed while the handler is awaited, so members are read before the wait
  // and only self is used after it.
  QPointer<LinkGuard> self(this);
  LinkOrigin origin{channelId_, QString(), QString(), QString()};
  if (const ImMessage m = message_.value<ImMessage>(); m.valid()) {
    origin = {m.channelId(), m.communityId(), m.messageId(), m.author()};
    // A message that carries no channel id takes the guard's channel, so the origin names one
    // whenever either of them knows it.
    if (origin.channelId.isEmpty()) origin.channelId = channelId_;
  }
  try {
    if (handler()) co_await handler()(url, std::move(origin));
  } catch (const std::exception& e) {
    // Nobody awaits a tap: the failure ends in the log.
    qWarning("link not opened: %s", e.what());
  }
  // Reached after a failed handler too, as the catch does not throw again; otherwise the guard
  // would stay busy and ignore each later outside link.
  if (self) self->finish();
}

}  // namespace korvella::im

// The QML side of message rows: a message record as a value, the row decisions, the rich text of a text item,
// and the guard that lets one link of a text be handled at a time.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/inlines/base_inline.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::im {

class ImMessage {
  Q_GADGET
  QML_VALUE_TYPE(imMessage)
  Q_PROPERTY(bool valid READ valid FINAL)
  Q_PROPERTY(QString messageId READ messageId FINAL)
  Q_PROPERTY(QString channelId READ channelId FINAL)
  Q_PROPERTY(QString communityId READ communityId FINAL)
  Q_PROPERTY(QString author READ author FINAL)
  Q_PROPERTY(QString content READ content FINAL)
  Q_PROPERTY(QDateTime time READ time FINAL)
  Q_PROPERTY(QString type READ type FINAL)
  Q_PROPERTY(QString sendStatus READ sendStatus FINAL)
  Q_PROPERTY(QString retractId READ retractId FINAL)
  Q_PROPERTY(QString referenceId READ referenceId FINAL)
  Q_PROPERTY(QString pinId READ pinId FINAL)
  Q_PROPERTY(bool isEdited READ isEdited FINAL)
  Q_PROPERTY(int flags READ flags FINAL)
  Q_PROPERTY(bool hasAttachments READ hasAttachments FINAL)
  Q_PROPERTY(bool recalled READ recalled FINAL)
  // Read as properties rather than passed to a function, a row's tests need no script wrapper of the message.
  Q_PROPERTY(bool desktopMenu READ desktopMenu FINAL)
  Q_PROPERTY(bool shownReactions READ shownReactions FINAL)
  // What rows would otherwise ask ImRows for at each reuse, where every call converts the message for the script
  // and back: read as properties, they cost a lookup. Each is the ImRows call of the same name.
  Q_PROPERTY(QString humanTime READ humanTime FINAL)
  Q_PROPERTY(bool textBubbleRow READ textBubbleRow FINAL)
  // Its text is longer than a bubble shows at once (bubbleTextCut).
  Q_PROPERTY(bool longText READ longText FINAL)
  Q_PROPERTY(bool own READ own FINAL)
  // leftColumn outside multi-select.
  Q_PROPERTY(QString leftColumn READ leftColumn FINAL)
  // The author's name as rows know it (userName), empty while unknown.
  Q_PROPERTY(QString authorName READ authorName FINAL)
  Q_PROPERTY(bool expired READ expired FINAL)
  Q_PROPERTY(bool deleted READ deleted FINAL)
  Q_PROPERTY(QString referenceText READ referenceText FINAL)
  // What a quote of it says, and whether the quote ends with the attachment icon: a recalled or deleted message's
  // quote says only so.
  Q_PROPERTY(QString quoteText READ quoteText FINAL)
  Q_PROPERTY(bool quoteIcon READ quoteIcon FINAL)
  // A tap on the author's name or picture opens something (UserInfoOpener.opens).
  Q_PROPERTY(bool authorOpens READ authorOpens FINAL)
  // Published from another community's channel: its author line names that community and channel.
  Q_PROPERTY(bool crossPosted READ crossPosted FINAL)
  // The origin as the message carries it: communityId, communityName, communityIcon, channelName (texts, empty
  // when missing); empty when not cross-posted.
  Q_PROPERTY(QVariantMap crossPost READ crossPost FINAL)
 public:
  ImMessage() = default;
  explicit ImMessage(models::MessagePtr m) : m_(std::move(m)), status_(m_ ? m_->sendStatus : models::SendStatus{}) {}
  const models::MessagePtr& ptr() const { return m_; }
  const models::MessageStruct* get() const { return m_.get(); }

  bool valid() const { return m_ != nullptr; }
  QString messageId() const;
  QString channelId() const;
  QString communityId() const;
  QString author() const;
  QString content() const;
  QDateTime time() const;
  QString type() const;
  QString sendStatus() const;
  QString retractId() const;
  QString referenceId() const;
  QString pinId() const;
  bool isEdited() const;
  int flags() const;
  bool hasAttachments() const;
  bool recalled() const;
  // It has the desktop menu in an interactive row (hasDesktopMenu).
  bool desktopMenu() const;
  // Some of its reactions have a name of the built-in set, which alone are shown.
  bool shownReactions() const;
  QString humanTime() const;
  bool textBubbleRow() const;
  bool longText() const;
  bool own() const;
  QString leftColumn(bool selectable = false) const;
  QString authorName() const;
  bool expired() const;
  bool deleted() const;
  QString referenceText() const;
  QString quoteText() const;
  bool quoteIcon() const;
  bool authorOpens() const;
  bool crossPosted() const { return m_ && m_->cross.has_value(); }
  QVariantMap crossPost() const;
  // The send path changes its entry's status in place: a row built before the change must differ from one after.
  bool operator==(const ImMessage& o) const { return m_ == o.m_ && status_ == o.status_; }

 private:
  models::MessagePtr m_;
  models::SendStatus status_{};
};

// A reaction with a name of the built-in set: others are not shown.
bool shownReaction(const models::ReactionPtr& r);

// The bubble's top and bottom left radii (x, y) between its two neighbours, either of which may be missing.
QPointF leftCorners(const models::MessageStruct* previous, const models::MessageStruct& message,
                    const models::MessageStruct* next);

// Names the rows show that have no synchronous state source yet: filled by whoever knows them; every change
// bumps the version, so cached texts that show names are built again.
class ShownNames : public inlines::NameSource {
 public:
  static ShownNames& instance();
  std::optional<QString> userName(const QString& userId) const override;
  std::optional<QString> roleName(const QString& roleId) const override;
  QColor roleColor(const QString& roleId) const override;
  std::optional<QString> communityName(const QString& communityId) const override;
  std::optional<Channel> channel(const QString& channelId) const override;
  std::optional<Conversation> conversation(const QString& channelId) const override;
  void setUser(const QString& id, const QString& name);
  void setRole(const QString& id, const QString& name, const QColor& color);
  void setCommunity(const QString& id, const QString& name);
  void setChannel(const QString& id, const QString& name, const QString& communityId);
  void setConversation(const QString& id, const Conversation& c);
  void clear();
  quint64 version() const { return version_; }

 private:
  QHash<QString, QString> users_, roles_, communities_;
  QHash<QString, QColor> roleColors_;
  QHash<QString, Channel> channels_;
  QHash<QString, Conversation> conversations_;
  quint64 version_ = 0;
};

class ImRows : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The signed-in user's id; rows compare authors with it.
  Q_PROPERTY(QString ownUserId READ ownUserId WRITE setOwnUserId NOTIFY ownUserIdChanged FINAL)
  Q_PROPERTY(int namesVersion READ namesVersion NOTIFY namesChanged FINAL)
  // Bumped whenever some text shows one more step, so texts bound to `textParts` read theirs again.
  Q_PROPERTY(int textPartsVersion READ textPartsVersion NOTIFY textPartsChanged FINAL)
 public:
  using QObject::QObject;
  ~ImRows() override;

  QString ownUserId() const;
  // The id rows take for the user's own: the one a test set, else the signed-in user's.
  static QString shownOwnUserId();
  void setOwnUserId(const QString& id);
  int namesVersion() const { return static_cast<int>(ShownNames::instance().version()); }
  int textPartsVersion() const { return textPartsVersion_; }

  // A record from its service JSON (fixtures, previews).
  Q_INVOKABLE korvella::im::ImMessage fromJson(const QString& json) const;
  // No message: a neighbour or quote that is absent.
  Q_INVOKABLE korvella::im::ImMessage none() const { return ImMessage(); }
  Q_INVOKABLE bool shouldMergeMessage(const korvella::im::ImMessage& previous,
                                      const korvella::im::ImMessage& current) const;
  // The top and bottom left radii at once (x, y): one call where two would each wrap the three messages.
  Q_INVOKABLE QPointF leftCorners(const korvella::im::ImMessage& previous, const korvella::im::ImMessage& message,
                                  const korvella::im::ImMessage& next) const;
  Q_INVOKABLE QString rowItem(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE QString bodyItem(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE bool isBubbled(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE bool isTextBubbleRow(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE bool isOwn(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE bool isEphemeral(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE QString leftColumn(const korvella::im::ImMessage& m, bool selectable) const;
  Q_INVOKABLE bool canResend(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE bool hasDesktopMenu(const korvella::im::ImMessage& m, bool isPreview, bool interactive) const;
  Q_INVOKABLE QString singleEmoji(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE QString emojiUrl(const QString& name) const;
  Q_INVOKABLE QStringList previewLinks(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE QString humanTime(const korvella::im::ImMessage& m) const;
  // The rich text of a text item, in the link, mention, chip and edit colours (apart, so a row builds no object
  // on every evaluation).
  Q_INVOKABLE QString textHtml(const korvella::im::ImMessage& m, const QString& communityId, const QColor& link,
                               const QColor& mention, const QColor& chip, const QColor& edit, double fontSize,
                               double lineHeight, int parts = 1) const;
  // The same style as a number, for `styledTextHtml`: a row looks its style up once, and each reuse then passes one
  // number where six values would each be converted for the call.
  Q_INVOKABLE int textStyle(const QColor& link, const QColor& mention, const QColor& chip, const QColor& edit,
                            double fontSize, double lineHeight);
  // `textHtml` in a style `textStyle` gave; empty for a style it did not give.
  Q_INVOKABLE QString styledTextHtml(const korvella::im::ImMessage& m, const QString& communityId, int style) const;
  static QString styledMarkup(const ImMessage& m, const QString& communityId, int style, int parts = 1);
  // The unwrapped width a rich Text in that font gives `html`, remembered per text and font: a row sized to its text
  // reads it before its text is laid out. Given the text's line height, the text's own layout starts from it.
  Q_INVOKABLE double richTextNaturalWidth(const QString& html, const QString& fontFamily, int pixelSize,
                                          double lineHeight = 1) const;
  // An excerpt with emoji and mentions (the reference row's content line).
  Q_INVOKABLE QString excerptHtml(const QString& text, int emojiSize) const;
  Q_INVOKABLE QString welcomeTemplate(const korvella::im::ImMessage& m, bool bot) const;
  Q_INVOKABLE QString selfDestructText(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE bool showEditAgain(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE QString userName(const QString& userId) const;
  // Whether a tap on a cross-post's community may open its card from a list in `communityId`: not while only
  // visiting that community, when the toast asks to join first.
  Q_INVOKABLE bool crossCommunityOpens(const korvella::im::ImMessage& m, const QString& communityId) const;
  // `inWindow`: the channel's loaded window holds the message (search results and the like do not).
  Q_INVOKABLE int coverBlurRadius(const korvella::im::ImMessage& m, bool inWindow) const;
  Q_INVOKABLE bool isRevealed(const korvella::im::ImMessage& m) const {
    return m.valid() && m.get()->destructAt.has_value();
  }
  // What the store fires when a countdown ends (tests; the store fires it itself).
  Q_INVOKABLE void announceDestruction(const QString& messageId) const;
  Q_INVOKABLE bool isDeleted(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE bool isExpired(const korvella::im::ImMessage& m) const;
  // The one-line text of a message (its content until the message store supplies it).
  Q_INVOKABLE QString message2text(const korvella::im::ImMessage& m) const;
  // The quote's content line: its text, else the last one seen for it, else "Click to view".
  Q_INVOKABLE QString referenceText(const korvella::im::ImMessage& quoted) const;
  Q_INVOKABLE void jumpTo(const korvella::im::ImMessage& m) const;
  // A tips message's JSON: {type, tip} and, for "channelSubscriptionNotify" with exactly two slots, {first,
  // last}; empty when it does not read.
  Q_INVOKABLE QVariantMap commonTip(const korvella::im::ImMessage& m) const;
  // Folded messages the user opened stay open while the conversation lives.
  Q_INVOKABLE bool isExpanded(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE void setExpanded(const korvella::im::ImMessage& m, bool expanded);
  // The steps of a long text its bubble shows (`bubbleText`): 1 until "Read more" under it asks for one more.
  // Kept like the folds, so a row built again shows as much.
  Q_INVOKABLE int textParts(const korvella::im::ImMessage& m) const;
  Q_INVOKABLE bool hasMoreText(const korvella::im::ImMessage& m, int parts) const;
  Q_INVOKABLE void showMoreText(const korvella::im::ImMessage& m);
  Q_INVOKABLE QString escape(const QString& text) const { return text.toHtmlEscaped(); }
  Q_INVOKABLE QString accessSummary(int users, int roles) const;
  Q_INVOKABLE int channelStartGlyph(bool notice, bool isPrivate) const;
  Q_INVOKABLE bool showGroupStartControls(bool ownerOrAdmin, bool inviteOnlyOwner) const;
  // The start of a direct conversation as it is now: {kind: "" | "dm" | "crypto" | "group", and per kind
  // recipient, username, deleted, displayName | name, icon, avatarMembers, private, ownerOrAdmin, inviteOnlyOwner}.
  Q_INVOKABLE QVariantMap conversationStart(const QString& channelId) const;
  // Fills the names the rows show (tests, and the stores until they feed rows themselves).
  Q_INVOKABLE void setUserName(const QString& id, const QString& name);
  Q_INVOKABLE void setRoleName(const QString& id, const QString& name, const QColor& color);
  Q_INVOKABLE void setChannelName(const QString& id, const QString& name, const QString& communityId);

  // The current time for row times; tests fix it.
  static std::function<QDateTime()>& clock();

 signals:
  void ownUserIdChanged();
  void namesChanged();
  void textPartsChanged();

 private:
  QSet<QPair<QString, qint64>> expanded_;
  QHash<QPair<QString, qint64>, int> textParts_;
  int textPartsVersion_ = 0;
};

// The message a tapped link sits in.
struct LinkOrigin {
  QString channelId;
  QString communityId;  // "" inside direct messages
  QString messageId;
  QString authorId;
};

// Taps on the anchors of one text: a web link is handed to the link handler and, until that finishes, taps on
// any link of the same text do nothing; a message link opens its channel when it is another one and asks the
// list to jump 16 ms later; a channel reference opens the channel.
class LinkGuard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY channelIdChanged FINAL)
  // The message the text belongs to (an imMessage); it tells the link chain where a tap came from.
  Q_PROPERTY(QVariant message MEMBER message_ NOTIFY messageChanged FINAL)
 public:
  using QObject::QObject;
  bool busy() const { return busy_; }
  Q_INVOKABLE void activate(const QString& link);

  using Handler = std::function<QCoro::Task<>(QString url, LinkOrigin origin)>;
  // The in-app link chain; none: links are only logged.
  static Handler& handler();

 signals:
  void busyChanged();
  void channelIdChanged();
  void messageChanged();
  void mentionActivated(const QString& sign, const QString& id);

 private:
  QCoro::Task<> open(QString url);
  void finish();
  QString channelId_;
  QVariant message_;
  bool busy_ = false;
};

}  // namespace korvella::im

// A comment row as one item: it makes the row's avatar, name, body, status line and like itself, places the
// avatar and stacks the rest in its column as a column of spacing 4 would, and answers taps and long presses
// itself. It takes what it shows from its list in one value and sets its items from it; the rarely shown parts
// it asks of the list's parts the first time each shows. Each row built a column, a tap handler and these five
// items through the QML engine, with a binding for each place and each value; rows are many. The parts a row
// makes later are stacked in the column in the order they are in.
#pragma once

#include <QtCore/QBasicTimer>
#include <QtCore/QPointer>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <array>
#include <cstdint>

#include "app/pages/circle/src/comment_avatar.h"
#include "app/pages/circle/src/comment_body.h"
#include "app/pages/circle/src/comment_entry.h"
#include "app/pages/circle/src/comment_like.h"
#include "app/pages/circle/src/comment_name.h"
#include "app/pages/circle/src/comment_status_text.h"

namespace korvella::circle {

class CircleCommentList;

// What every row of a list shares: the list, the theme's colours, the platform and the insets. The list holds one
// (its rarely shown parts are made on it) and hands it to its rows, which take these from it: one value a row
// where each was a binding of its own in every row.
class CommentRowShare : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::circle::CircleCommentList* list READ list WRITE setList NOTIFY changed FINAL)
  Q_PROPERTY(QVariant colors MEMBER colors_ NOTIFY changed FINAL)
  Q_PROPERTY(bool desktop MEMBER desktop_ NOTIFY changed FINAL)
  Q_PROPERTY(qreal leftInset MEMBER leftInset_ NOTIFY changed FINAL)
  Q_PROPERTY(qreal rightInset MEMBER rightInset_ NOTIFY changed FINAL)
 public:
  using QObject::QObject;
  CircleCommentList* list() const { return list_; }
  void setList(CircleCommentList* value);
  const QVariant& colors() const { return colors_; }
  bool desktop() const { return desktop_; }
  qreal leftInset() const { return leftInset_; }
  qreal rightInset() const { return rightInset_; }

 signals:
  void changed();

 private:
  // Guarded as a QML object property is: the list may go before the rows.
  QPointer<CircleCommentList> list_;
  QVariant colors_;
  bool desktop_ = true;
  qreal leftInset_ = 0, rightInset_ = 0;
};

class CommentRow : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // What the row shows (a CommentEntry), handed by its list in one go, and its place in the list.
  Q_PROPERTY(QVariant entry READ entry WRITE setEntry NOTIFY entryChanged FINAL)
  Q_PROPERTY(int index MEMBER index_ NOTIFY indexChanged FINAL)
  // The list the row belongs to: its taps act through it.
  Q_PROPERTY(korvella::circle::CircleCommentList* list READ list WRITE setList NOTIFY listChanged FINAL)
  // The rarely shown parts: the list's one set (a CommentRowParts), else the row's own, made at first need. A
  // set the list shares also hands the row the list, the colours, the platform and the insets.
  Q_PROPERTY(QObject* parts READ parts WRITE setParts NOTIFY partsChanged FINAL)
  // On the desktop the like sits under the status line; on mobile at the row's end.
  Q_PROPERTY(bool desktop READ desktop WRITE setDesktop NOTIFY placesChanged FINAL)
  Q_PROPERTY(qreal leftInset READ leftInset WRITE setLeftInset NOTIFY placesChanged FINAL)
  Q_PROPERTY(qreal rightInset READ rightInset WRITE setRightInset NOTIFY placesChanged FINAL)
  // The theme's colour set: the row hands its items their colours.
  Q_PROPERTY(QVariant colors READ colors WRITE setColors NOTIFY colorsChanged FINAL)

  Q_PROPERTY(QString commentId READ commentId NOTIFY entryChanged FINAL)
  Q_PROPERTY(QString authorId READ authorId NOTIFY entryChanged FINAL)
  Q_PROPERTY(bool isReply READ isReply NOTIFY entryChanged FINAL)
  Q_PROPERTY(bool byPostAuthor READ byPostAuthor NOTIFY entryChanged FINAL)
  Q_PROPERTY(QString quotedAuthorId READ quotedAuthorId NOTIFY entryChanged FINAL)
  Q_PROPERTY(QString content READ content NOTIFY entryChanged FINAL)
  Q_PROPERTY(bool hasText READ hasText NOTIFY entryChanged FINAL)
  Q_PROPERTY(bool hasAttachment READ hasAttachment NOTIFY entryChanged FINAL)
  Q_PROPERTY(QVariantMap attachment READ attachment NOTIFY entryChanged FINAL)
  Q_PROPERTY(QString timeText READ timeText NOTIFY entryChanged FINAL)
  Q_PROPERTY(QString statusLine READ statusLine NOTIFY entryChanged FINAL)
  Q_PROPERTY(bool isLiked READ isLiked NOTIFY entryChanged FINAL)
  Q_PROPERTY(QString likeText READ likeText NOTIFY entryChanged FINAL)
  Q_PROPERTY(bool showMoreReplies READ showMoreReplies NOTIFY entryChanged FINAL)
  Q_PROPERTY(bool repliesLoading READ repliesLoading NOTIFY entryChanged FINAL)
  Q_PROPERTY(bool expanded READ expanded NOTIFY entryChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(bool sending READ sending NOTIFY entryChanged FINAL)

  // The body shown: the painted plain one, or the Text part made for any other body.
  Q_PROPERTY(bool plainBody READ plainBody NOTIFY entryChanged FINAL)
  Q_PROPERTY(QQuickItem* richBody READ richBody WRITE setRichBody NOTIFY bodyChanged FINAL)
  Q_PROPERTY(QQuickItem* body READ body NOTIFY bodyChanged FINAL)
  // The row the list was opened on glows a while.
  Q_PROPERTY(bool highlight READ highlight WRITE setHighlight NOTIFY highlightChanged FINAL)
  // The parts made so far, set by the parts' maker.
  Q_PROPERTY(QQuickItem* authorMark MEMBER authorMark_ NOTIFY partMade FINAL)
  Q_PROPERTY(QQuickItem* botTag MEMBER botTag_ NOTIFY partMade FINAL)
  Q_PROPERTY(QQuickItem* replyLine MEMBER replyLine_ NOTIFY partMade FINAL)
  Q_PROPERTY(QQuickItem* textCut MEMBER textCut_ NOTIFY partMade FINAL)
  Q_PROPERTY(QQuickItem* picture MEMBER picture_ NOTIFY partMade FINAL)
  Q_PROPERTY(QQuickItem* viewMore MEMBER viewMore_ NOTIFY partMade FINAL)
  Q_PROPERTY(QQuickItem* glow MEMBER glow_ NOTIFY partMade FINAL)

  Q_PROPERTY(qreal indent READ indent NOTIFY placesChanged FINAL)
  Q_PROPERTY(qreal avatarSize READ avatarSize NOTIFY placesChanged FINAL)
  Q_PROPERTY(korvella::circle::CommentAvatar* avatar READ avatar CONSTANT FINAL)
  Q_PROPERTY(QQuickItem* column READ column CONSTANT FINAL)
  Q_PROPERTY(korvella::circle::CommentName* nickname READ nickname CONSTANT FINAL)
  Q_PROPERTY(korvella::circle::CommentBody* plainText READ plainText CONSTANT FINAL)
  Q_PROPERTY(korvella::circle::CommentStatusText* status READ status CONSTANT FINAL)
  Q_PROPERTY(korvella::circle::CommentLike* like READ like CONSTANT FINAL)

 public:
  static constexpr qreal kSpacing = 4;
  // The parts, one bit each, as the parts' maker takes them.
  enum Part {
    kAuthorMark = 1,
    kReplyLine = 2,
    kTextCut = 4,
    kPicture = 8,
    kSendingRing = 16,
    kViewMore = 32,
    kBotTag = 64,
    kAvatarPicture = 128,
    kAvatarTag = 256,
    kRichBody = 512,
    kGlow = 1024,
  };

  explicit CommentRow(QQuickItem* parent = nullptr);
  ~CommentRow() override;

  QVariant entry() const;
  void setEntry(const QVariant& value);
  CircleCommentList* list() const { return list_; }
  void setList(CircleCommentList* value);
  QObject* parts() const { return parts_; }
  void setParts(QObject* value);
  bool desktop() const { return desktop_; }
  void setDesktop(bool value);
  qreal leftInset() const { return leftInset_; }
  void setLeftInset(qreal value);
  qreal rightInset() const { return rightInset_; }
  void setRightInset(qreal value);
  QVariant colors() const { return colors_; }
  void setColors(const QVariant& value);

  QString commentId() const { return e_.commentId; }
  QString authorId() const { return e_.authorId; }
  bool isReply() const { return e_.isReply; }
  bool byPostAuthor() const { return e_.byPostAuthor; }
  QString quotedAuthorId() const { return e_.quotedAuthorId; }
  QString content() const { return e_.content; }
  bool hasText() const { return e_.hasText; }
  bool hasAttachment() const { return e_.hasAttachment; }
  QVariantMap attachment() const { return e_.attachment; }
  QString timeText() const { return e_.timeText; }
  QString statusLine() const { return e_.statusLine; }
  bool isLiked() const { return e_.isLiked; }
  QString likeText() const { return e_.likeText; }
  bool showMoreReplies() const { return e_.showMoreReplies; }
  bool repliesLoading() const { return e_.repliesLoading; }
  bool expanded() const { return e_.expanded; }
  QString communityId() const { return communityId_; }
  bool sending() const { return e_.statusLine == QLatin1String("sending"); }
  bool plainBody() const { return plainBody_; }
  QQuickItem* richBody() const { return richBody_; }
  void setRichBody(QQuickItem* value);
  QQuickItem* body() const;
  bool highlight() const { return highlight_; }
  void setHighlight(bool value);

  qreal indent() const { return e_.isReply ? 46 : 16; }
  qreal avatarSize() const { return e_.isReply ? 24 : 32; }
  CommentAvatar* avatar() const { return avatar_; }
  QQuickItem* column() const { return column_; }
  CommentName* nickname() const { return name_; }
  CommentBody* plainText() const { return body_; }
  CommentStatusText* status() const { return status_; }
  CommentLike* like() const { return like_; }

  // Whether `text` draws the same as plain text as it does as markdown: a single line of words with no mark,
  // list start, escape, entity, autolink or run of spaces that markdown would read.
  Q_INVOKABLE static bool drawsAsPlainText(const QString& text);
  // Whether the body is drawn as one painted item: plain text without characters beyond the basic plane (a
  // line mixing a colour emoji with another fallback font draws its emoji's edge a shade apart from the Text).
  Q_INVOKABLE static bool paintsBody(const QString& text);
  // Puts the column's parts back in their order: a part made later comes last.
  Q_INVOKABLE void restack();
  // The glow has faded.
  Q_INVOKABLE void dropGlow();

  // Stacks the column's items again now (otherwise before the next frame).
  void place();

 signals:
  void entryChanged();
  void indexChanged();
  void listChanged();
  void partsChanged();
  void placesChanged();
  void colorsChanged();
  void communityIdChanged();
  void bodyChanged();
  void highlightChanged();
  void partMade();
  void tapped(QPointF position);
  void longPressed();

 protected:
  void classBegin() override;
  void componentComplete() override;
  void geometryChange(const QRectF& next, const QRectF& old) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void updatePolish() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void timerEvent(QTimerEvent* event) override;

 private:
  friend class CommentColumn;
  std::array<QQmlParserStatus*, 5> ownItems() const;
  // Follows an item of the column: its size and visibility move the items after it.
  void watch(QQuickItem* item, bool on);
  void changePlaces();
  void colorStatus();
  void writeStatus();
  void readCommunity();
  void showPlainBody();
  // The parts the row shows now, made the first time each shows and kept.
  int wantedParts() const;
  void makeParts();
  QObject* ensureParts();
  // Takes the list, colours, platform and insets of the parts' share.
  void readShare();

  CommentAvatar* avatar_;
  QQuickItem* column_;
  CommentName* name_;
  CommentBody* body_;
  CommentStatusText* status_;
  CommentLike* like_;
  CommentEntry e_;
  int index_ = -1;
  // Guarded as QML object properties are: a list and its parts may go before its rows.
  QPointer<CircleCommentList> list_;
  QPointer<QObject> parts_;
  QString communityId_;
  QVariant colors_;
  bool desktop_ = true;
  bool plainBody_ = true;
  bool highlight_ = false;
  int madeParts_ = 0;
  bool making_ = false;
  QQuickItem* richBody_ = nullptr;
  QQuickItem *authorMark_ = nullptr, *botTag_ = nullptr, *replyLine_ = nullptr, *textCut_ = nullptr,
             *picture_ = nullptr, *viewMore_ = nullptr, *glow_ = nullptr;
  qreal leftInset_ = 0, rightInset_ = 0;
  std::uint64_t languageListener_ = 0;
  // Laid out while hidden: each item's own visibility is not known then, so the row is stacked once shown.
  bool stale_ = false;
  bool pressed_ = false;
  QPointF pressedAt_;
  QBasicTimer hold_;
};

}  // namespace korvella::circle

/*
 * Keeps a comment row up to date from one entry value: setEntry() stores it, pushes its values
 * into the row's own items and then has makeParts() create what the new state needs. makeParts()
 * compares the wanted bits with those already asked for and calls the parts object by name,
 * falling back on a set of the row's own. Changes in size or visibility inside the column lead to
 * polish(), and place() then computes the geometry in one pass. Until componentComplete() setters
 * store values, but nothing is placed and no parts are made. Mouse events and one timer decide
 * between tap, long press and drag.
 */
#include "app/pages/circle/src/comment_row.h"

#include <QtCore/QUrl>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>

#include <algorithm>

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include "app/pages/circle/src/circle_detail_models.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/painted/painted_row_text.h"


namespace korvella::circle {

// The row's column: it tells the row of each item put in or taken out.
class CommentColumn : public QQuickItem {
 public:
  explicit CommentColumn(CommentRow* row) : QQuickItem(row), row_(row) {}

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) {
      // An item leaving the column is unwatched, so the like no longer restacks the column from
      // outside it on mobile.
      row_->watch(data.item, change == ItemChildAddedChange);
      row_->polish();
    }
  }

 private:
  CommentRow* row_;
};

// Members are initialised in the order the header declares them, so the column exists before the
// four items created in it. Each of those already reaches watch() and polish() through
// CommentColumn, which is why these two must not rely on members set later.
CommentRow::CommentRow(QQuickItem* parent)
    : QQuickItem(parent),
      avatar_(new CommentAvatar(this)),
      column_(new CommentColumn(this)),
      name_(new CommentName(column_)),
      body_(new CommentBody(column_)),
      status_(new CommentStatusText(column_)),
      like_(new CommentLike(column_)) {
  avatar_->setObjectName(QStringLiteral("commentAvatar"));
  name_->setObjectName(QStringLiteral("nickname"));
  body_->setObjectName(QStringLiteral("commentText"));
  status_->setObjectName(QStringLiteral("statusText"));
  like_->setObjectName(QStringLiteral("desktopLike"));
  // On mobile the like sits outside the column, and its width narrows it.
  connect(like_, &QQuickItem::widthChanged, this, [this] {
    if (!desktop_) polish();
  });
  // What the rarely shown parts follow besides the entry: the author's picture and kind, the body's length.
  connect(avatar_, &CommentAvatar::changed, this, &CommentRow::makeParts);
  connect(name_->live(), &components::LiveNickname::changed, this, &CommentRow::makeParts);
  connect(name_->live(), &components::LiveNickname::keyChanged, this, &CommentRow::makeParts);
  connect(body_, &CommentBody::laidOut, this, [this] {
    showPlainBody();
    makeParts();
  });
  languageListener_ = l10n::currentLanguage().addListener([this] { writeStatus(); });
  setAcceptedMouseButtons(Qt::LeftButton);
  setCursor(Qt::PointingHandCursor);
}

// The listener captured a bare this; left registered, it would be called on a destroyed row at the
// next language change.
CommentRow::~CommentRow() { l10n::currentLanguage().removeListener(languageListener_); }

QVariant CommentRow::entry() const { return QVariant::fromValue(e_); }

void CommentRow::setEntry(const QVariant& value) {
  // A value that does not convert to a CommentEntry gives a default one, which clears the row.
  CommentEntry next = value.value<CommentEntry>();
  if (next == e_) return;
  const bool replyChanged = next.isReply != e_.isReply, stateChanged = next.statusLine != e_.statusLine;
  const bool wasPlain = plainBody_;
  e_ = std::move(next);
  // The entry and this flag are both updated before the items are told, because the laidOut
  // handler reads them in showPlainBody() and wantedParts().
  plainBody_ = paintsBody(e_.content);
  avatar_->setUserId(e_.authorId);
  name_->setUserId(e_.authorId);
  if (stateChanged) {
    // While sending, 20 is kept free before the text; wantedParts() asks for the sending ring in
    // that same state.
    status_->setLeading(sending() ? 12 + 8 : 0);
    colorStatus();
  }
  writeStatus();
  body_->setText(plainBody_ ? e_.content : QString());
  showPlainBody();
  like_->setLiked(e_.isLiked);
  like_->setCountText(e_.likeText);
  if (replyChanged) changePlaces();
  emit entryChanged();
  // Without a rich body, body() returns the painted item whatever the flag says, so there is no
  // change to announce.
  if (wasPlain != plainBody_ && richBody_) emit bodyChanged();
  makeParts();
}

void CommentRow::setList(CircleCommentList* value) {
  if (value == list_) return;
  if (list_) disconnect(list_, nullptr, this, nullptr);
  list_ = value;
  if (list_) connect(list_, &CircleCommentList::stateChanged, this, &CommentRow::readCommunity);
  // The connection reports later changes only, so the id is read once here; a null list gives an
  // empty id.
  readCommunity();
  emit listChanged();
}

void CommentRow::readCommunity() {
  const QString id = list_ ? list_->communityId() : QString();
  if (id == communityId_) return;
  communityId_ = id;
  name_->setCommunityId(id);
  emit communityIdChanged();
}

void CommentRowShare::setList(CircleCommentList* value) {
  if (value == list_) return;
  list_ = value;
  emit changed();
}

void CommentRow::setParts(QObject* value) {
  if (value == parts_) return;
  // Only a CommentRowShare was ever connected, so any other kind of object has nothing to undo.
  if (auto* old = qobject_cast<CommentRowShare*>(parts_)) disconnect(old, nullptr, this, nullptr);
  parts_ = value;
  if (auto* share = qobject_cast<CommentRowShare*>(parts_)) {
    connect(share, &CommentRowShare::changed, this, &CommentRow::readShare);
    readShare();
  }
  emit partsChanged();
}

// The share has one signal for its five values, so all are taken again each time. The other
// setters return early on an equal value; setColors() does not, so the colours are compared here
// to avoid recolouring every item.
void CommentRow::readShare() {
  const auto* share = qobject_cast<CommentRowShare*>(parts_);
  if (!share) return;
  setList(share->list());
  if (share->colors() != colors_) setColors(share->colors());
  setDesktop(share->desktop());
  setLeftInset(share->leftInset());
  setRightInset(share->rightInset());
}

// The time (or the send state) and the reply label, in the current language.
void CommentRow::writeStatus() {
  const auto& t = l10n::tr();
  // Any state other than sending and failed shows the time, but the reply label needs exactly
  // "timeAndReply".
  status_->setText(sending()                                       ? t.circleCommentSending()
                   : e_.statusLine == QLatin1String("failed")      ? t.circleCommentFailed()
                                                                   : e_.timeText);
  status_->setReplyText(e_.statusLine == QLatin1String("timeAndReply") ? t.circleReply() : QString());
}

// Only a body that fits is drawn by the painted item; one that overflows is handed to the expand widget.
void CommentRow::showPlainBody() { body_->setVisible(e_.hasText && plainBody_ && !body_->overflows()); }

QQuickItem* CommentRow::body() const { return richBody_ && !plainBody_ ? richBody_ : body_; }

void CommentRow::setRichBody(QQuickItem* value) {
  if (value == richBody_) return;
  if (richBody_) disconnect(richBody_, nullptr, this, nullptr);
  richBody_ = value;
  // A new height is the cue to ask the rich body again whether it overflows. If this setter runs
  // while makeParts() is working, the call below returns at once and the loop there picks up the
  // change.
  if (richBody_) connect(richBody_, &QQuickItem::implicitHeightChanged, this, &CommentRow::makeParts);
  emit bodyChanged();
  makeParts();
}

void CommentRow::setHighlight(bool value) {
  if (value == highlight_) return;
  highlight_ = value;
  emit highlightChanged();
}

namespace {

// JavaScript's white space, as a pattern's \s reads it.
bool isJsSpace(QChar c) {
  // QChar::isSpace() is not the same set: it accepts U+0085, which is left out here, and rejects
  // U+FEFF, which is taken.
  const char16_t u = c.unicode();
  return (u >= 0x09 && u <= 0x0d) || u == 0x20 || u == 0xa0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200a) ||
         u == 0x2028 || u == 0x2029 || u == 0x202f || u == 0x205f || u == 0x3000 || u == 0xfeff;
}

}  // namespace

// Lone inner spaces are dropped first, then whatever remains is tested. "see you" becomes "seeyou"
// and passes; "a  b" keeps both spaces, since each has a space beside it, and fails, as does a
// leading or trailing space. Empty text passes.
bool CommentRow::drawsAsPlainText(const QString& text) {
  // Single spaces between words are read as plain; any other white space is not.
  const qsizetype n = text.size();
  QString joined;
  joined.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == u' ' && i > 0 && i + 1 < n && !isJsSpace(text[i - 1]) && !isJsSpace(text[i + 1])) continue;
    joined.append(c);
  }
  static const QString marks = QStringLiteral("\\`*_#[]<>~|&@:${}");
  for (const QChar c : joined)
    if (isJsSpace(c) || marks.contains(c)) return false;
  // Looking at the first character is enough, since line breaks were already refused above: "2
  // cats" fails while "cats 2" passes.
  if (!joined.isEmpty() && (joined[0] == u'-' || joined[0] == u'+' || (joined[0] >= u'0' && joined[0] <= u'9')))
    return false;
  return !joined.contains(QLatin1String("www."), Qt::CaseInsensitive);
}

// A character beyond the basic plane is stored as two surrogates, so finding one is enough to
// refuse the text.
bool CommentRow::paintsBody(const QString& text) {
  for (const QChar c : text)
    if (c.isSurrogate()) return false;
  return drawsAsPlainText(text);
}

int CommentRow::wantedParts() const {
  int wanted = 0;
  // The rich body is known only as a QQuickItem, so the property is read by name; if it is absent
  // this yields false. Until a rich body exists the painted item answers.
  const bool overflows = richBody_ && !plainBody_ ? richBody_->property("overflows").toBool() : body_->overflows();
  if (e_.byPostAuthor) wanted |= kAuthorMark;
  if (!e_.quotedAuthorId.isEmpty()) wanted |= kReplyLine;
  if (e_.hasText && overflows) wanted |= kTextCut;
  if (e_.hasAttachment) wanted |= kPicture;
  if (sending()) wanted |= kSendingRing;
  if (e_.showMoreReplies) wanted |= kViewMore;
  if (name_->live()->reserved() || name_->live()->isBot()) wanted |= kBotTag;
  if (avatar_->hasPicture()) wanted |= kAvatarPicture;
  if (avatar_->shown() && avatar_->live()->isNft()) wanted |= kAvatarTag;
  if (e_.hasText && !plainBody_) wanted |= kRichBody;
  return wanted;
}

// Each part is made the first time it shows and kept; a part made may want another (a rich body that overflows).
void CommentRow::makeParts() {
  if (!isComponentComplete() || making_) return;
  making_ = true;
  // For a long rich body the first round may ask for 512; once it is set and overflows,
  // wantedParts() also returns 4, and a second round asks for that alone. Bits are marked before
  // the call, so each is asked for once and the loop must end.
  for (int missing; (missing = wantedParts() & ~madeParts_) != 0;) {
    madeParts_ |= missing;
    QObject* maker = ensureParts();
    if (!maker) break;
    QMetaObject::invokeMethod(maker, "make", Q_ARG(QVariant, QVariant::fromValue<QObject*>(this)),
                              Q_ARG(QVariant, missing));
  }
  making_ = false;
}

// Outside a list the row makes a set of parts of its own.
QObject* CommentRow::ensureParts() {
  // The pointer is guarded, so if a shared set has been destroyed the row goes on to make its own.
  if (parts_) return parts_;
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) return nullptr;
  QQmlComponent component(engine);
  component.setData("import Korvella.Circle\nCommentRowParts {}", QUrl());
  QObject* made = component.create(qmlContext(this));
  if (!made) return nullptr;
  made->setParent(this);
  // Its own set shares nothing: the row keeps what it was given.
  parts_ = made;
  emit partsChanged();
  return parts_;
}

// The parts come last in the column as they are made: the column's order is the name, the reply line, the body
// (plain, then rich), the cut body, the picture, the status, the like (on the desktop) and "View more comments".
void CommentRow::restack() {
  // Every pass moves one item to the end, so the listed ones finish in this order behind the name,
  // which is not moved. Parts not made yet are null and skipped.
  for (QQuickItem* item : {replyLine_, static_cast<QQuickItem*>(body_), richBody_, textCut_, picture_,
                           static_cast<QQuickItem*>(status_), desktop_ ? static_cast<QQuickItem*>(like_) : nullptr,
                           viewMore_}) {
    if (!item) continue;
    // Setting the parent an item already has does nothing; it must leave the column first to be
    // appended again.
    item->setParentItem(nullptr);
    item->setParentItem(column_);
  }
}

void CommentRow::dropGlow() {
  if (!glow_) return;
  // Deferred deletion lets a call coming from the glow's own code return before the item goes.
  glow_->deleteLater();
  glow_ = nullptr;
  emit partMade();
}

void CommentRow::setColors(const QVariant& value) {
  colors_ = value;
  avatar_->setFillColor(design::themeToken(value, "fill01"));
  name_->setDefaultColor(design::themeToken(value, "text02"));
  body_->setColor(design::themeToken(value, "text01"));
  status_->setReplyColor(design::themeToken(value, "text02"));
  like_->setColors(value);
  colorStatus();
  emit colorsChanged();
}

// The colour depends on both the theme and the send state, so setColors() and setEntry() each call
// this.
void CommentRow::colorStatus() {
  status_->setColor(design::themeToken(colors_, e_.statusLine == QLatin1String("failed") ? "redPrimary" : "text03"));
}

void CommentRow::setDesktop(bool value) {
  if (value == desktop_) return;
  desktop_ = value;
  like_->setObjectName(value ? QStringLiteral("desktopLike") : QStringLiteral("mobileLike"));
  like_->setStacked(!value);
  like_->setParentItem(value ? column_ : this);
  // On mobile place() sets just the like's x, so its y is fixed here; in the column the stacking
  // sets y.
  if (!value) like_->setY(8);
  changePlaces();
}

void CommentRow::setLeftInset(qreal value) {
  if (value == leftInset_) return;
  leftInset_ = value;
  changePlaces();
}

void CommentRow::setRightInset(qreal value) {
  if (value == rightInset_) return;
  rightInset_ = value;
  changePlaces();
}

void CommentRow::changePlaces() {
  // Placed before the signal, so that listeners read the new geometry.
  if (isComponentComplete()) place();
  emit placesChanged();
}

// These items are created with new, so the QML engine does not run their begin and complete hooks;
// the row passes its own on.
std::array<QQmlParserStatus*, 5> CommentRow::ownItems() const { return {avatar_, name_, body_, status_, like_}; }

// The row's own items begin and complete with it: their keys are set by the row's bindings first.
void CommentRow::classBegin() {
  QQuickItem::classBegin();
  for (QQmlParserStatus* item : ownItems()) item->classBegin();
}

void CommentRow::componentComplete() {
  QQuickItem::componentComplete();
  // Placed first: the body wraps at the column's width as it completes.
  place();
  for (QQmlParserStatus* item : ownItems()) item->componentComplete();
  // Completing may have changed the items' sizes, so they are stacked again.
  place();
  makeParts();
  // Checked once, at completion, so the list and the entry must be set by then. The glow is not
  // among wantedParts() and is asked for directly.
  if (list_ && !list_->jumpCommentId().isEmpty() && list_->jumpCommentId() == e_.commentId) {
    setHighlight(true);
    if (QObject* maker = ensureParts())
      QMetaObject::invokeMethod(maker, "make", Q_ARG(QVariant, QVariant::fromValue<QObject*>(this)),
                                Q_ARG(QVariant, int(kGlow)));
  }
}

void CommentRow::watch(QQuickItem* item, bool on) {
  for (auto signal : {&QQuickItem::visibleChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged}) {
    if (on)
      connect(item, signal, this, &QQuickItem::polish, Qt::UniqueConnection);
    else
      disconnect(item, signal, this, &QQuickItem::polish);
  }
}

// Height is ignored because place() itself sets the implicit height that usually drives it.
void CommentRow::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  if (next.width() != old.width() && isComponentComplete()) place();
}

void CommentRow::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemVisibleHasChanged && data.boolValue && stale_) place();
}

void CommentRow::updatePolish() { place(); }

// As a column of spacing 4 stacks its items, skipping the hidden and the empty ones.
void CommentRow::place() {
  // On the desktop at width 400 without insets, a top-level comment has its avatar at 16, its
  // column at 16 + 32 + 8 = 56 and a column width of 400 - 56 - 16 = 328. On mobile a like 30 wide
  // sits at 354 and the column shrinks to 290, ending 8 before it.
  const qreal size = avatarSize();
  avatar_->setDiameter(size);
  avatar_->setPosition({leftInset_ + indent(), 8});
  const qreal columnX = avatar_->x() + size + 8;
  column_->setPosition({columnX, 8});
  column_->setWidth(width() - columnX - rightInset_ - 16 - (desktop_ ? 0 : like_->width() + 8));
  body_->setWidth(column_->width());
  if (!desktop_) like_->setX(width() - rightInset_ - 16 - like_->width());
  // isVisible() also counts the parents, so under a hidden row every child would be skipped and
  // the height would collapse; the old height stays until itemChange() places the row again.
  stale_ = !isVisible();
  if (stale_) return;
  qreal y = 0;
  bool first = true;
  // Heights 18, 0, 20 and 16 give y 0, skipped, 22 and 46, so the column is 62 high and the row
  // max(32, 62) + 16 = 78.
  for (QQuickItem* item : column_->childItems()) {
    if (!item->isVisible() || item->width() == 0 || item->height() == 0) continue;
    if (!first) y += kSpacing;
    first = false;
    item->setY(y);
    y += item->height();
  }
  column_->setHeight(y);
  setImplicitHeight(std::max(size, y) + 16);
}

void CommentRow::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  pressedAt_ = event->position();
  hold_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
  event->accept();
}

void CommentRow::mouseMoveEvent(QMouseEvent* event) {
  // Dragged past the threshold: a drag of the list under the row, not a tap.
  if (pressed_ && (event->position() - pressedAt_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance()) {
    // Clearing the flag keeps the coming release from counting as a tap.
    pressed_ = false;
    hold_.stop();
  }
  event->accept();
}

void CommentRow::mouseReleaseEvent(QMouseEvent* event) {
  // The flag is already false after a drag, a long press or a lost grab, so none of them ends in a
  // tap; nor does a release outside the row.
  const bool tap = pressed_ && contains(event->position());
  pressed_ = false;
  hold_.stop();
  event->accept();
  if (!tap) return;
  emit tapped(event->position());
  if (QObject* maker = ensureParts())
    QMetaObject::invokeMethod(maker, "tap", Q_ARG(QVariant, QVariant::fromValue<QObject*>(this)),
                              Q_ARG(QVariant, event->position()));
}

// When another item takes the grab no release arrives, and the running timer would otherwise
// report a long press.
void CommentRow::mouseUngrabEvent() {
  pressed_ = false;
  hold_.stop();
}

void CommentRow::timerEvent(QTimerEvent* event) {
  if (event->timerId() != hold_.timerId()) return QQuickItem::timerEvent(event);
  // A QBasicTimer repeats until stopped, so it is stopped before the long press is reported.
  hold_.stop();
  if (!pressed_) return;
  pressed_ = false;
  emit longPressed();
  if (QObject* maker = ensureParts())
    QMetaObject::invokeMethod(maker, "hold", Q_ARG(QVariant, QVariant::fromValue<QObject*>(this)));
}

}  // namespace korvella::circle

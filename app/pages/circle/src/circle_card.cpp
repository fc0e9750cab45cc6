/*
 * Setters store a value, hand it to the cover or the face where those draw it, and emit the
 * change. Those that can bring an extra part into view end in makeParts, which does nothing until
 * the card is complete, so componentComplete makes the first pass. The width drives the layout:
 * the cover's height follows from it unless set, and the face starts where the cover ends. The
 * mouse handlers share pressed_, which must survive from press to release for a tap to be
 * reported.
 */
#include "app/pages/circle/src/circle_card.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include "app/pages/circle/src/circle_card_cover.h"
#include "app/pages/circle/src/circle_card_face.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::circle {

namespace {

// The parts' components, one set per engine, made the first time a card of that engine needs a part.
QObject* partsOf(QQmlEngine* engine) {
  // The set is the engine's child, so it dies with the engine and the QPointer turns null; a later
  // engine at the same address then gets a fresh set. A failed load also leaves null, so the next
  // call tries again.
  static QHash<QQmlEngine*, QPointer<QObject>> sets;
  QPointer<QObject>& set = sets[engine];
  if (!set) {
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Circle/CircleCardParts.qml")));
    set = component.create();
    if (!set) {
      qWarning("CircleCard: the card's parts did not load: %s", qPrintable(component.errorString()));
      return nullptr;
    }
    set->setParent(engine);
  }
  return set;
}

}  // namespace

CircleCard::CircleCard(QQuickItem* parent)
    : QQuickItem(parent), coverBox_(new CircleCardCover(this)), face_(new CircleCardFace(this)) {
  coverBox_->setObjectName(QStringLiteral("circleItemCover"));
  face_->setObjectName(QStringLiteral("circleItemText"));
  // An item takes neither hover nor mouse buttons by default; the event handlers below depend on
  // these two calls.
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
  setCursor(Qt::PointingHandCursor);
  // The face's height is what its texts take; the author's picture sits on its last row.
  connect(face_, &QQuickItem::implicitHeightChanged, this, [this] { face_->setHeight(face_->implicitHeight()); });
}

QQuickItem* CircleCard::coverItem() const { return coverBox_; }
std::array<QQmlParserStatus*, 2> CircleCard::ownItems() const { return {coverBox_, face_}; }
QQuickItem* CircleCard::face() const { return face_; }

// An invalid colour means "not set", so assigning one goes back to the theme's colour.
QColor CircleCard::tileColor() const {
  return tileColor_.isValid() ? tileColor_ : design::themeToken(colors_, "fill04");
}

void CircleCard::classBegin() {
  QQuickItem::classBegin();
  // The cover and the face are the card's own, made with it: they begin and complete as it does.
  for (QQmlParserStatus* item : ownItems()) item->classBegin();
}

// The cover and the face get their places and the title before they complete, so the cover, which
// puts off its layout until then, wraps the title once at its final width. The base call comes
// first because makeParts checks that the card is complete.
void CircleCard::componentComplete() {
  QQuickItem::componentComplete();
  placeCover();
  placeFace();
  updateCoverTitle();
  for (QQmlParserStatus* item : ownItems()) item->componentComplete();
  makeParts();
}

void CircleCard::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // Nothing placed here depends on the card's height, so a change of height alone stops here. A
  // new width of 200 with no height set gives a cover 150 high and the face at y 150.
  if (newGeometry.width() == oldGeometry.width()) return;
  if (!coverHeightSet_) emit coverHeightChanged();
  placeCover();
  placeFace();
}

void CircleCard::placeCover() {
  coverBox_->setSize({width(), coverHeight()});
  face_->setY(coverHeight());
}

void CircleCard::placeFace() {
  // The inset applies on both sides: a card 200 wide leaves the face 192, or 184 in a phone's
  // browser.
  const qreal x = mobileBrowser_ ? 8 : 4;
  face_->setX(x);
  face_->setWidth(width() - 2 * x);
}

// The title stands on the cover only when the post has no picture address; a picture that fails to
// load does not bring it back.
void CircleCard::updateCoverTitle() { coverBox_->setTitle(cover_.isEmpty() ? title_ : QString()); }

void CircleCard::setPostIndex(int v) {
  if (v == postIndex_) return;
  postIndex_ = v;
  emit postIndexChanged();
}

void CircleCard::setTitle(const QString& v) {
  if (v == title_) return;
  title_ = v;
  face_->setTitle(v);
  updateCoverTitle();
  emit titleChanged();
}

void CircleCard::setCover(const QString& v) {
  if (v == cover_) return;
  cover_ = v;
  coverBox_->setUrl(v);
  updateCoverTitle();
  emit coverChanged();
}

void CircleCard::setCoverHeight(qreal v) {
  // The flag is tested too, because coverHeight_ keeps its old number after a reset: setting that
  // same number again, or 0 on a new card, must still count as set.
  if (coverHeightSet_ && v == coverHeight_) return;
  coverHeight_ = v;
  coverHeightSet_ = true;
  placeCover();
  emit coverHeightChanged();
}

void CircleCard::resetCoverHeight() {
  if (!coverHeightSet_) return;
  coverHeightSet_ = false;
  placeCover();
  emit coverHeightChanged();
}

void CircleCard::setTopic(const QString& v) {
  if (v == topic_) return;
  topic_ = v;
  face_->setTopic(v);
  emit topicChanged();
}

void CircleCard::setAuthorName(const QString& v) {
  if (v == authorName_) return;
  authorName_ = v;
  face_->setAuthorName(v);
  emit authorNameChanged();
}

void CircleCard::setAvatar(const QString& v) {
  if (v == avatar_) return;
  avatar_ = v;
  emit avatarChanged();
  makeParts();
}

void CircleCard::setLikes(const QString& v) {
  if (v == likes_) return;
  likes_ = v;
  face_->setLikes(v);
  emit likesChanged();
}

void CircleCard::setLiked(bool v) {
  if (v == liked_) return;
  liked_ = v;
  face_->setLiked(v);
  emit likedChanged();
}

void CircleCard::setVideo(bool v) {
  if (v == video_) return;
  video_ = v;
  // One signal serves all the inputs of marked(), so a binding on any of them is evaluated again
  // when another changes.
  emit marksChanged();
  makeParts();
}

void CircleCard::setPinned(bool v) {
  if (v == pinned_) return;
  pinned_ = v;
  emit marksChanged();
  makeParts();
}

void CircleCard::setBadges(const QStringList& v) {
  if (v == badges_) return;
  badges_ = v;
  emit marksChanged();
  makeParts();
}

void CircleCard::setShowPin(bool v) {
  if (v == showPin_) return;
  showPin_ = v;
  emit marksChanged();
  makeParts();
}

void CircleCard::setMobileBrowser(bool v) {
  if (v == mobileBrowser_) return;
  mobileBrowser_ = v;
  coverBox_->setFramed(!v);
  placeFace();
  emit mobileBrowserChanged();
  makeParts();
}

void CircleCard::setTileColor(const QColor& v) {
  // The stored colour is compared, not the one shown: setting a colour equal to the theme's still
  // pins it against later theme changes.
  if (v == tileColor_) return;
  tileColor_ = v;
  emit tileChanged();
}

void CircleCard::setTileBorder(bool v) {
  if (v == tileBorder_) return;
  tileBorder_ = v;
  emit tileChanged();
}

// There is no equality check, so every call passes the set on. The tile's colour changes with it
// only while it falls back to the theme.
void CircleCard::setColors(const QVariant& v) {
  colors_ = v;
  coverBox_->setColors(v);
  face_->setColors(v);
  emit colorsChanged();
  if (!tileColor_.isValid()) emit tileChanged();
}

void CircleCard::setHovered(bool v) {
  if (v == hovered_) return;
  hovered_ = v;
  coverBox_->setHovered(v);
  emit hoveredChanged();
}

// Works in bits of Part: a phone card with an avatar and no marks wants 1 | 4 = 5, and if the
// avatar was made before (4), only the tile (1) is missing. Bits are not cleared, so a part no
// longer wanted stays and has to hide itself through its bindings.
void CircleCard::makeParts() {
  if (!isComponentComplete()) return;
  const int wanted = (mobileBrowser_ ? Tile : 0) | (marked() ? Marks : 0) | (avatar_.isEmpty() ? 0 : Avatar);
  const int missing = wanted & ~madeParts_;
  if (!missing) return;
  QQmlEngine* engine = qmlEngine(this);
  QObject* parts = engine ? partsOf(engine) : nullptr;
  if (!parts) return;
  // Marked before the parts are made, so a part that fails is not tried again on this card, and a
  // change to the card during creation cannot make the same part twice.
  madeParts_ |= missing;
  for (const auto& [part, name] : {std::pair{Tile, "tile"}, {Marks, "marks"}, {Avatar, "avatar"}}) {
    if (!(missing & part)) continue;
    auto* component = parts->property(name).value<QQmlComponent*>();
    if (!component) continue;
    // The card is given as an initial property so that the part's bindings find it at their first
    // evaluation.
    QObject* made = component->createWithInitialProperties({{QStringLiteral("card"), QVariant::fromValue(this)}},
                                                           qmlContext(this));
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
      qWarning("CircleCard: the part \"%s\" did not load: %s", name, qPrintable(component->errorString()));
      delete made;
      continue;
    }
    // The tile lies under the cover; the marks lie on the cover; the picture over the face's disc.
    item->setParent(this);
    // The visual parent decides only where the part is drawn; its lifetime hangs on the card, its
    // QObject parent.
    if (part == Marks) {
      item->setParentItem(coverBox_);
    } else {
      item->setParentItem(this);
      // Stacking works only between siblings, so the visual parent must be set first.
      if (part == Tile) item->stackBefore(coverBox_);
    }
  }
}

void CircleCard::hoverEnterEvent(QHoverEvent*) { setHovered(true); }

void CircleCard::hoverLeaveEvent(QHoverEvent*) { setHovered(false); }

void CircleCard::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  pressedAt_ = event->position();
  pressedTime_ = event->timestamp();
  // Accepting the press keeps the later moves and the release coming to this card.
  event->accept();
}

void CircleCard::mouseMoveEvent(QMouseEvent* event) {
  // Dragged past the threshold: a drag of the list under the card, not a tap.
  if (pressed_ && (event->position() - pressedAt_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
    pressed_ = false;
  event->accept();
}

void CircleCard::mouseReleaseEvent(QMouseEvent* event) {
  // The limit is exclusive: with a hold interval of 800 ms, a release after 799 is a tap and one
  // after 800 is not.
  const bool tap = pressed_ && contains(event->position()) &&
                   event->timestamp() - pressedTime_ < quint64(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  pressed_ = false;
  event->accept();
  // Emitted last, so a handler finds the press already cleared and nothing here touches the card
  // after it.
  if (tap) emit activated();
}

// When another item, such as a scrolling list, takes the grab, no release arrives here, so the
// press is dropped now.
void CircleCard::mouseUngrabEvent() { pressed_ = false; }

}  // namespace korvella::circle

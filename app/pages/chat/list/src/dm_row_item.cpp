/*
 * Draws one conversation row and takes its pointer input. New data enters through
 * setConversation(), setStyle(), setIndex() or the partner's live record, and mostly ends in
 * changed(), which fixes the height, makes or drops the child pieces, lays everything out and asks
 * for a repaint. The pieces must be settled before relayout(), because their presence and heights
 * decide where the painted lines go and whether they show at all. Painting works from a
 * DmRowScene, a value built from the row's members by scene() and drawn the same way whichever
 * paint path runs.
 */
#include "app/pages/chat/list/src/dm_row_item.h"

#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QMutex>
#include <QtCore/QTimer>
#include <QtCore/QVariantAnimation>
#include <QtCore/QtMath>
#include <QtGui/QAccessible>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QStyleHints>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include <unordered_set>

#include "app/components/identity/src/live_views.h"
#include "app/components/sheets/dm_menu/src/dm_menu.h"
#include "app/pages/chat/list/src/dm_list_model.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::chat {

namespace {

// Centring anchors put the parent's centre on whole pixels, and the centred item's half on a whole pixel when
// its size, cut to whole pixels, is odd.
qreal anchorCentre(qreal size) { return qCeil(qRound(size) / 2.0); }
// With anchorCentre(), a 36 picture in a 54 row starts at 27 - 18 = 9. An odd 37 picture has its
// half taken as 19 and starts at 8, so it stays on a whole pixel.
qreal itemCentre(qreal size) { return int(size) % 2 ? (size + 1) / 2 : size / 2; }
// Half a height as the lines' centring takes it, on whole pixels.
qreal lineCentre(qreal h) {
  // Rounded first, then halved upwards in whole numbers: 54 gives 27 and 55 gives 28.
  const int i = qRound(h);
  return i % 2 ? (i + 1) / 2 : i / 2;
}

// Straight interpolation of each channel, alpha included: t = 0 gives a and t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(
      float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
      float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

}  // namespace

// The order is back to front: surface, disc, initial, texts. The antialiasing hint and the
// translation are put back for the caller; pen and brush are not.
void DmRowScene::draw(QPainter& painter) const {
  const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
  if (surface.alpha() > 0) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(surface);
    painter.drawRoundedRect(surfaceRect, 8, 8);
  }
  if (discShown) {
    if (!disc.isNull()) {
      // scene() fills disc when discAt lies on whole pixels, so toPoint() loses nothing here.
      painter.drawImage(discAt.toPoint(), disc);
    } else {
      // Off whole pixels: drawn in place.
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(discColor);
      painter.drawRoundedRect(QRectF(discAt, QSizeF(discSize, discSize)), discSize / 2, discSize / 2);
    }
    if (initialShown) initial.draw(painter, initialAt, initialColor);
  }
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
  // The texts are laid out from the surface's left edge, not the row's, hence the shift by textsX.
  painter.translate(textsX, 0);
  texts.draw(painter);
  painter.translate(-textsX, 0);
}

// Not const, since it refreshes the cached disc picture on the way.
DmRowScene DmRowItem::scene() {
  const qreal sx = surfaceX();
  const qreal h = height();
  DmRowScene scene;
  scene.size = size();
  scene.surface = surface_;
  scene.surfaceRect = QRectF(sx, 0, width() - 2 * sx, h);
  scene.discShown = picture_ == Picture::painted;
  if (scene.discShown) {
    // On desktop with a 36 picture in a 54 row this is x = 8 + 8 = 16 and y = 27 - 18 = 9.
    scene.discAt = {sx + (desktop_ ? 8 : 16), anchorCentre(h) - itemCentre(avatarSize_)};
    scene.discSize = avatarSize_;
    scene.discColor = placeholderColor_;
    if (scene.discAt == scene.discAt.toPoint()) {
      // The disc picture is kept between repaints and made again when its size or colour differs
      // from those it was made for.
      if (disc_.isNull() || discFor_ != std::pair(avatarSize_, placeholderColor_.rgba())) {
        disc_ = design::discPicture(placeholderColor_, avatarSize_);
        discFor_ = {avatarSize_, placeholderColor_.rgba()};
      }
      scene.disc = disc_;
    }
    // Other kinds with a painted picture show the bare disc without a letter.
    scene.initialShown = kind_ == QLatin1String("group");
    if (scene.initialShown) {
      scene.initial = initial_;
      scene.initialAt = {scene.discAt.x() + anchorCentre(avatarSize_) - itemCentre(initial_.naturalWidth()),
                         scene.discAt.y() + anchorCentre(avatarSize_) - itemCentre(initial_.height())};
      scene.initialColor = initialColor_;
    }
  }
  scene.textsX = sx;
  scene.texts = textScene({width() - 2 * sx, h});
  return scene;
}

// Qt blocks the GUI thread during this call, so the row's members can be read here to fill the
// scene. When the helper gives no node, QQuickPaintedItem's own path runs and comes back through
// paint().
QSGNode* DmRowItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node =
          design::updateScenePaintedNode<DmRowScene>(window(), old, [&](DmRowScene& out) { out = scene(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

void DmRowStyle::setColors(const QVariant& v) {
  colors_ = v;
  // The values fill Palette by position, so this order must match the order of its fields: a
  // colour added or moved there must be moved here too.
  palette_ = {design::themeToken(v, "stateLayersOnSurfaceOpacity10"),
              design::themeToken(v, "stateLayersOnSurfaceOpacity08"),
              design::themeToken(v, "fill01"),
              design::themeToken(v, "text03"),
              design::themeToken(v, "text01"),
              design::themeToken(v, "text03"),
              design::themeToken(v, "text04"),
              design::themeToken(v, "schemesError"),
              design::themeToken(v, "extendedColorsCommonColorsCommonWhite")};
  emit changed();
}

namespace {

// The rows alive, for describing them all when assistive technology turns on. Rows live on the GUI thread.
std::unordered_set<DmRowItem*>& liveRows() {
  static std::unordered_set<DmRowItem*> rows;
  return rows;
}

}  // namespace

// A class of its own so that DmRowItem can name it as a friend: describe() is private.
class DmRowItemAccess : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    // Turning assistive technology off leaves the descriptions already given in place.
    if (!active) return;
    // Rows still being created are skipped here; componentComplete() describes them.
    for (DmRowItem* row : liveRows())
      if (row->isComponentComplete()) row->describe();
  }
};

DmRowItem::DmRowItem(QQuickItem* parent) : DmRowPainter(parent) {
  // The first row installs one observer for all rows, and it stays installed.
  static DmRowItemAccess* observer = [] {
    auto* o = new DmRowItemAccess;
    QAccessible::installActivationObserver(o);
    return o;
  }();
  Q_UNUSED(observer);
  liveRows().insert(this);
  setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
  setAcceptHoverEvents(true);
  setCursor(QCursor(Qt::PointingHandCursor));
  setWidth(240);
  setHeight(itemHeight_);
  // A default QColor is invalid and compares unequal to transparent. Starting both at transparent
  // lets updateSurface() see that a plain new row has nothing to change.
  surface_ = surfaceTo_ = QColor(Qt::transparent);
  connect(this, &DmRowPainter::metricsChanged, this, &DmRowItem::relayout);
}

// Without this the observer would later call describe() on a destroyed row.
DmRowItem::~DmRowItem() { liveRows().erase(this); }

void DmRowItem::describe() {
  // Through the row's QML context, which knows the Accessible attached type; a row made from C++ has none.
  QQmlContext* context = qmlContext(this);
  if (!context) return;
  // The role is fixed and written once, while the name is written again whenever the conversation
  // changes.
  if (!described_) QQmlProperty(this, QStringLiteral("Accessible.role"), context).write(int(QAccessible::ListItem));
  described_ = true;
  QQmlProperty(this, QStringLiteral("Accessible.name"), context).write(title_);
}

int DmRowItem::serviceGlyph() const {
  if (kind_ == QLatin1String("systemMessage")) return 0xF196;
  if (kind_ == QLatin1String("communityNotice")) return 0xF16A;
  if (kind_ == QLatin1String("circleNotice")) return 0xF11E;
  return 0;
}

// Every row below a moved one changes index: only the touch divider follows it, nothing is drawn again.
void DmRowItem::setIndex(int v) {
  // updatePieces() makes or drops the divider as the index leaves or reaches 0. A layout is needed
  // just when a divider exists and may have to be placed.
  if (v == index_) return;
  index_ = v;
  if (isComponentComplete()) {
    updatePieces();
    if (divider_) relayout();
  }
  emit rowChanged();
}

void DmRowItem::setConversation(const DmRowView& v) {
  if (v == conversation_) return;
  conversation_ = v;
  // One change for the whole row: the lines are measured and laid out once.
  const bool texts = title_ != v.title || preview_ != v.preview || timeText_ != v.timeText || badgeText_ != v.badgeText;
  // The comparison above must come before these assignments, or it would find no difference and
  // the lines would not be measured.
  title_ = v.title;
  preview_ = v.preview;
  timeText_ = v.timeText;
  badgeText_ = v.badgeText;
  if (channelId_ != v.channelId) {
    channelId_ = v.channelId;
    setObjectName(QStringLiteral("dmRow_") + v.channelId);
  }
  if (kind_ != v.kind) {
    kind_ = v.kind;
    // An empty row is hidden here and gets height 0 in changed().
    setVisible(kind_ != QLatin1String("empty"));
  }
  avatar_ = v.avatar;
  if (userId_ != v.userId) {
    userId_ = v.userId;
    // An existing record is pointed at the new partner instead of being rebuilt; without one,
    // updatePieces() makes it with the userId_ just stored.
    if (live_) live_->setUserId(v.userId);
  }
  anonymous_ = v.anonymous;
  favorited_ = v.favorited;
  hasPreview_ = v.hasPreview;
  isDraft_ = v.isDraft;
  status_ = v.status;
  badgeCount_ = v.badgeCount;
  badgeDot_ = v.badgeDot;
  menu_ = v.menu;
  phone_ = v.phone;
  if (selected_ != v.selected) {
    selected_ = v.selected;
    // Must follow the assignment, since drawnSelected() reads selected_.
    updateSurface(true);
  }
  // Measured once all fields are stored and before changed() places the lines.
  if (texts) measure();
  if (described_) describe();
  QQuickPaintedItem::update();
  // The painter's signal, for its own properties. The call below is this class's private method of
  // the same name, which hides the signal.
  emit DmRowPainter::changed();
  changed();
}

void DmRowItem::setStyle(DmRowStyle* v) {
  if (v == style_) return;
  // Otherwise a style that was replaced would go on driving this row.
  if (style_) disconnect(style_, nullptr, this, nullptr);
  style_ = v;
  if (v) connect(v, &DmRowStyle::changed, this, &DmRowItem::applyStyle);
  applyStyle();
}

// The style's signal does not say what changed, so everything is copied again. With no style the
// row keeps the values it copied last.
void DmRowItem::applyStyle() {
  if (!style_) return;
  list_ = style_->list_;
  avatarSize_ = style_->avatarSize_;
  desktop_ = style_->desktop_;
  itemHeight_ = style_->itemHeight_;
  setWidth(style_->rowWidth_);
  const auto& p = style_->palette();
  selectedColor_ = p.selected;
  hoveredColor_ = p.hovered;
  placeholderColor_ = p.placeholder;
  initialColor_ = p.initial;
  titleColor_ = p.title;
  previewColor_ = p.preview;
  timeColor_ = p.time;
  badgeColor_ = p.badge;
  badgeTextColor_ = p.badgeText;
  setFontFamily(style_->fontFamily_);
  // A change of theme colours takes effect at once instead of fading.
  updateSurface(false);
  QQuickPaintedItem::update();
  changed();
}

void DmRowItem::setMenuOpen(bool v) {
  if (v == menuOpen_) return;
  menuOpen_ = v;
  updateSurface(true);
  changed();
}

// While the row was being created changed() did no more than emit, so this call makes the first
// pieces and the first layout.
void DmRowItem::componentComplete() {
  DmRowPainter::componentComplete();
  if (QAccessible::isActive()) describe();
  changed();
}

void DmRowItem::changed() {
  if (isComponentComplete()) {
    // The comparison avoids a needless geometry change, which would run a layout of its own before
    // the pieces are updated.
    if (height() != (kind_ == QLatin1String("empty") ? 0 : itemHeight_))
      setHeight(kind_ == QLatin1String("empty") ? 0 : itemHeight_);
    updatePieces();
    relayout();
    QQuickPaintedItem::update();
  }
  emit rowChanged();
}

void DmRowItem::geometryChange(const QRectF& next, const QRectF& old) {
  DmRowPainter::geometryChange(next, old);
  if (isComponentComplete()) relayout();
}

// The order of the tests matters: groups and glyph rows are settled before the partner's record is
// looked at. A direct row shows nothing while its record loads, so the placeholder does not flash;
// once loaded it turns to user if there is a url or the account is deleted, else to painted.
DmRowItem::Picture DmRowItem::wantedPicture() const {
  if (kind_ == QLatin1String("empty")) return Picture::none;
  if (kind_ == QLatin1String("group")) return avatar_.isEmpty() ? Picture::painted : Picture::group;
  if (serviceGlyph() != 0 && avatar_.isEmpty()) return Picture::service;
  if (!live_) return Picture::none;
  // A fixed picture (the service's own account, a deleted one) or a file: the lean avatar draws it.
  if (live_->reserved() || (live_->loaded() && (live_->deleted() || !live_->url().isEmpty()))) return Picture::user;
  return live_->loaded() ? Picture::painted : Picture::none;
}

// Returns null when the row has no QML context or the file cannot be created; callers must cope
// with a missing piece.
QQuickItem* DmRowItem::make(const char* file) {
  QQmlContext* context = qmlContext(this);
  QQmlEngine* engine = context ? context->engine() : nullptr;
  if (!engine) return nullptr;
  // One component per file and engine, kept by the engine.
  const QString name = QStringLiteral("dmRowPart/") + QLatin1String(file);
  auto* c = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly);
  if (!c) {
    c = new QQmlComponent(
        engine, QUrl(QStringLiteral("qrc:/qt-project.org/imports/Korvella/Chat/List/") + QLatin1String(file)), engine);
    c->setObjectName(name);
    // A component with errors is kept too, so the warning appears once per file and later calls
    // just return null.
    if (c->isError()) qWarning() << c->errorString();
  }
  // Creation is split so that the piece has its parents before completeCreate() finishes it.
  QObject* made = c->beginCreate(context);
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    delete made;
    return nullptr;
  }
  // The QObject parent makes the row the owner; the item parent places the piece in the scene.
  item->setParent(this);
  item->setParentItem(this);
  c->completeCreate();
  return item;
}

// The piece leaves the scene at once but is deleted from the event loop, so a call made from one
// of its own signals does no harm. The cleared pointer lets updatePieces() make a new one.
void DmRowItem::drop(QPointer<QQuickItem>& piece) {
  if (!piece) return;
  piece->setVisible(false);
  piece->setParentItem(nullptr);
  piece->deleteLater();
  piece.clear();
}

void DmRowItem::updatePieces() {
  // The partner's record, for the rows whose picture is the partner's.
  const bool userPicture =
      kind_ != QLatin1String("group") && kind_ != QLatin1String("empty") && !(serviceGlyph() != 0 && avatar_.isEmpty());
  // Made once and then kept, even if the row later turns into a kind that does not need it.
  if (userPicture && !live_) {
    live_ = std::make_unique<components::LiveAvatar>();
    // Made from C++, the record needs the begin and complete calls the QML engine would make. The
    // user id and the connection come before completion, so a change reported during it already
    // reaches the row.
    live_->classBegin();
    live_->setUserId(userId_);
    connect(live_.get(), &components::LiveBase::changed, this, [this] { changed(); });
    live_->componentComplete();
  }

  const Picture wanted = wantedPicture();
  if (wanted != picture_) {
    // Stored before the piece is made, so a piece that fails is not tried again until another
    // picture is wanted.
    picture_ = wanted;
    drop(pictureItem_);
    if (wanted == Picture::group)
      pictureItem_ = make("DmRowGroupIcon.qml");
    else if (wanted == Picture::service)
      pictureItem_ = make("DmRowServiceIcon.qml");
    else if (wanted == Picture::user)
      pictureItem_ = make("DmRowUserPicture.qml");
  }

  // The marked line stands in for the painted title. If it cannot be made, relayout() keeps the
  // painted title and the next update tries again.
  const bool titleMarked =
      kind_ == QLatin1String("crypto") || anonymous_ || kind_ == QLatin1String("systemMessage") || favorited_;
  if (titleMarked && !titleMarks_) {
    titleMarks_ = make("DmRowTitleLine.qml");
    if (titleMarks_) connect(titleMarks_.data(), &QQuickItem::heightChanged, this, &DmRowItem::relayout);
  } else if (!titleMarked) {
    drop(titleMarks_);
  }
  const bool subtitleMarked =
      isDraft_ || status_ == QLatin1String("failed") || status_ == QLatin1String("sending") || phone_;
  if (subtitleMarked && !subtitleMarks_) {
    subtitleMarks_ = make("DmRowSubtitleLine.qml");
    if (subtitleMarks_) connect(subtitleMarks_.data(), &QQuickItem::heightChanged, this, &DmRowItem::relayout);
  } else if (!subtitleMarked) {
    drop(subtitleMarks_);
  }

  // The touch form's hairline above each row but the first.
  const bool divided = !desktop_ && index_ > 0;
  if (divided && !divider_)
    divider_ = make("DmRowDivider.qml");
  else if (!divided)
    drop(divider_);
}

void DmRowItem::relayout() {
  // Sizing a piece can report a new height and call back here; the nested call returns at once.
  // Nothing below may return early, or the flag would stay set and block later layouts.
  if (relayingOut_) return;
  relayingOut_ = true;
  beginChanges();
  const qreal sx = surfaceX();
  const qreal h = height();
  // Distances from here on count from the surface's left edge. For a 240 wide desktop row with a
  // 36 picture, the text starts at 8 + 36 + 8 = 52 and is 240 - 16 - 52 - 8 = 164 wide.
  const qreal pictureX = desktop_ ? 8 : 16;
  const qreal pictureY = anchorCentre(h) - itemCentre(avatarSize_);
  const qreal textX = pictureX + avatarSize_ + 8;
  const qreal lineWidth = width() - (desktop_ ? 16 : 0) - textX - (desktop_ ? 8 : 16);
  const bool subtitleShown = hasPreview_ || phone_;
  const qreal titleH = titleMarks_ ? titleMarks_->height() : titleHeight_;
  const qreal subtitleH = subtitleMarks_ ? subtitleMarks_->height() : previewHeight_;
  // The two lines are centred as one block with 2 between them. In a 54 row with lines of 20 and
  // 18, the title starts at 27 - 20 = 7 and the subtitle at 29.
  const qreal titleY = lineCentre(h) - lineCentre(titleH + (subtitleShown ? 2 + subtitleH : 0));
  const qreal subtitleY = titleY + titleH + 2;

  setLineX(textX);
  setLineWidth(lineWidth);
  setTitleY(titleY);
  setPreviewY(subtitleY);
  setTitleShown(!titleMarks_);
  setPreviewShown(!subtitleMarks_ && hasPreview_);
  const bool bubble = badgeCount_ > 0 || badgeDot_;
  // The box starts 18 left of a point 3 beyond the picture's right edge, and 3 above its top: (29,
  // 6) for a 36 picture in a 54 desktop row.
  const QPointF badgeBox(pictureX + avatarSize_ + 3 - 18, pictureY - 3);
  if (bubble && pictureItem_) {
    if (!bubbleOver_) {
      bubbleOver_ = new DmRowPainter(this);
      bubbleOver_->setObjectName(QStringLiteral("dmRowBubbleOver"));
      bubbleOver_->setZ(1);
      bubbleOver_->setTitleShown(false);
      bubbleOver_->setPreviewShown(false);
      bubbleOver_->setBadgeShown(true);
    }
    // Covers exactly the surface, so the same badgeBox fits both this item and the row itself.
    bubbleOver_->setPosition({sx, 0});
    bubbleOver_->setSize({width() - 2 * sx, h});
    bubbleOver_->setFontFamily(fontFamily_);
    bubbleOver_->setBadgeColor(badgeColor_);
    bubbleOver_->setBadgeTextColor(badgeTextColor_);
    bubbleOver_->setBadgeText(badgeText_);
    bubbleOver_->setBadgeBox(badgeBox);
  } else if (bubbleOver_) {
    bubbleOver_->setParentItem(nullptr);
    bubbleOver_->deleteLater();
    bubbleOver_.clear();
  }
  // One of the two draws the bubble, so it is not painted twice.
  setBadgeShown(bubble && !bubbleOver_);
  setBadgeBox(badgeBox);
  if (picture_ == Picture::painted && kind_ == QLatin1String("group")) {
    // A group without a name shows "#". The letter's size follows the picture: 36 / 2.4 gives 15.
    const QString initial = title_.isEmpty() ? QStringLiteral("#") : title_.left(1).toUpper();
    initialFont_ = design::sharedRowFont(fontFamily_, int(avatarSize_ / 2.4), QFont::DemiBold);
    initial_.set(initial, initialFont_, -1);
  }
  if (pictureItem_) {
    pictureItem_->setPosition({sx + pictureX, pictureY});
    pictureItem_->setSize({avatarSize_, avatarSize_});
  }
  if (titleMarks_) {
    // Child items are placed in the row's own coordinates, so sx is added here, unlike for the
    // painted lines.
    titleMarks_->setPosition({sx + textX, titleY});
    titleMarks_->setWidth(lineWidth);
  }
  if (subtitleMarks_) {
    subtitleMarks_->setPosition({sx + textX, subtitleY});
    subtitleMarks_->setWidth(lineWidth);
    subtitleMarks_->setVisible(subtitleShown);
  }
  if (divider_) {
    divider_->setPosition({72, -0.5});
    divider_->setSize({width() - 72, 0.5});
  }
  endChanges();
  relayingOut_ = false;
}

// Selected, or with its menu open, wins over hovered.
void DmRowItem::updateSurface(bool animate) {
  const QColor next = drawnSelected() ? selectedColor_ : hovered_ ? hoveredColor_ : QColor(Qt::transparent);
  // Nothing to do if the target is unchanged and no fade is asked for, or one is already on its
  // way there.
  if (next == surfaceTo_ &&
      (!animate || (surfaceAnimation_ && surfaceAnimation_->state() == QAbstractAnimation::Running)))
    return;
  if (next == surfaceTo_ && surface_ == next) return;
  surfaceTo_ = next;
  if (!animate || !isComponentComplete()) {
    // A fade still running would overwrite the colour set next.
    if (surfaceAnimation_) surfaceAnimation_->stop();
    surface_ = next;
    QQuickPaintedItem::update();
    return;
  }
  // Starts from the colour now on screen, so leaving the row in the middle of a fade turns back
  // without a jump.
  surfaceFrom_ = surface_;
  if (!surfaceAnimation_) {
    surfaceAnimation_ = new QVariantAnimation(this);
    surfaceAnimation_->setDuration(200);
    surfaceAnimation_->setStartValue(0.0);
    surfaceAnimation_->setEndValue(1.0);
    connect(surfaceAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) {
      surface_ = mix(surfaceFrom_, surfaceTo_, t.toReal());
      QQuickPaintedItem::update();
    });
  }
  // start() does nothing on a running animation, so it is stopped first to begin again from 0.
  surfaceAnimation_->stop();
  surfaceAnimation_->start();
}

void DmRowItem::paint(QPainter* painter) { scene().draw(*painter); }

void DmRowItem::hoverEnterEvent(QHoverEvent* event) {
  // Ignored so that the items behind can get the hover as well.
  event->ignore();
  if (hovered_) return;
  hovered_ = true;
  updateSurface(true);
  emit rowChanged();
}

void DmRowItem::hoverLeaveEvent(QHoverEvent* event) {
  event->ignore();
  if (!hovered_) return;
  hovered_ = false;
  updateSurface(true);
  emit rowChanged();
}

void DmRowItem::mousePressEvent(QMouseEvent* event) {
  // Clears what a press that ended without a release may have left.
  held_ = false;
  if (event->button() == Qt::RightButton) {
    // Once made, the menu takes the right clicks itself.
    if (!desktop_ || menu_.isEmpty() || menuItem_) {
      event->ignore();
      return;
    }
    event->accept();
    // Given from the surface's left edge: a press at x = 100 in a desktop row reports 92.
    emit menuRequested(event->position().x() - surfaceX(), event->position().y());
    return;
  }
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  event->accept();
  if (!holdTimer_) {
    holdTimer_ = new QTimer(this);
    holdTimer_->setSingleShot(true);
    connect(holdTimer_, &QTimer::timeout, this, [this] {
      // Tells the release that follows not to open the conversation as well.
      held_ = true;
      emit pressAndHold();
      // The touch form's conversation sheet; service conversations have none.
      if (!desktop_ && !menu_.isEmpty()) dm_menu::DmMenuController().showDmMenu(channelId_);
    });
  }
  holdTimer_->start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

void DmRowItem::mouseReleaseEvent(QMouseEvent* event) {
  if (holdTimer_) holdTimer_->stop();
  if (event->button() != Qt::LeftButton) return;
  // Dragging off the row before letting go cancels the click.
  if (!held_ && contains(event->position())) {
    // The known controller is called directly; another list object is asked by name and needs an
    // invokable open(QString).
    if (auto* controller = qobject_cast<DirectMessageListController*>(list_))
      controller->open(channelId_);
    else if (list_)
      QMetaObject::invokeMethod(list_, "open", Q_ARG(QString, channelId_));
  }
  held_ = false;
}

// When another item takes over the pointer, such as a view that starts to scroll, no release
// arrives. Without this stop the timer would still report a long press.
void DmRowItem::mouseUngrabEvent() {
  if (holdTimer_) holdTimer_->stop();
}

}  // namespace korvella::chat

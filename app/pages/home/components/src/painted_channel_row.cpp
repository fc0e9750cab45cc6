#include "app/pages/home/components/src/painted_channel_row.h"

#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtGui/QAccessible>
#include <QtCore/QDebug>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlProperty>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QCursor>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "app/components/identity/src/identity_rules.h"
#include "app/components/identity/src/live_views.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/button/button_style.h"
#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "kvl_design/src/components/painted/pictured_scene.h"

namespace korvella::home {

// Everything a row's picture is painted from: two rows with the same key paint the same pixels.
struct PictureKey {
  QSizeF size;  // a fraction moves what is placed from the right edge
  int paintedWidth = 0;
  qreal dpr = 1;
  bool selected = false, hovered = false, category = false, badge = false, callLine = false;
  int glyph = 0;
  ChannelRowStyle::Palette palette;
  QString name, family, bubble, callLabel, callCount;
  qreal nameWidth = 0, callLabelWidth = 0;
  bool operator==(const PictureKey&) const = default;
};
inline size_t qHash(const PictureKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.name, k.paintedWidth, k.glyph, k.selected, k.hovered, k.badge, k.bubble);
}

// What a row draws, as the row stood when the scene last synced: the render pass reads no item.
struct ChannelRowScene {
  QSizeF size;
  bool selected = false, hovered = false, category = false, badge = false, callLine = false;
  int glyph = 0;
  ChannelRowStyle::Palette palette;
  design::ElidedLine name;
  design::BadgeBubble bubble;
  // Made only for rows with a call line.
  std::unique_ptr<std::pair<design::ElidedLine, design::ElidedLine>> call;
  // What the lines above were set with beyond their texts, for telling two scenes' pictures apart.
  QString family;
  qreal nameWidth = 0, callLabelWidth = 0;
  QString bubbleText;

  ChannelRowScene() = default;
  ChannelRowScene(const ChannelRowScene&) = delete;
  void draw(QPainter& painter) const;
  // The whole row under a surface, a badge or a call line; else up to the name's end, with room for a glyph that
  // reaches past its advance.
  qreal paintedWidth() const {
    if (selected || hovered || badge || callLine) return size.width();
    return std::min(size.width(), 32 + name.naturalWidth() + 8);
  }
  // A row that looks as one painted before takes its picture.
  PictureKey pictureKey(QSizeF itemSize, qreal dpr, int painted) const {
    PictureKey k{itemSize, painted,     dpr,    selected,   hovered,   category,  badge,     callLine,      glyph,
                 palette,  name.text(), family, bubbleText, QString(), QString(), nameWidth, callLabelWidth};
    if (callLine && call) {
      k.callLabel = call->first.text();
      k.callCount = call->second.text();
    }
    return k;
  }
  // A few screens' worth of rows (a picture is a row's width of its name, some kilobytes); never destroyed, as its
  // pictures must not outlive the application's image handling.
  static design::PictureStore<PictureKey>& pictures() {
    static auto* store = new design::PictureStore<PictureKey>(128);
    return *store;
  }
};

void PaintedRowBadge::setShow(bool on) {
  if (on == show_) return;
  show_ = on;
  emit changed();
}

void PaintedRowBadge::setCount(int count) {
  if (count == count_) return;
  count_ = count;
  emit changed();
}

ChannelRowStyle::Palette ChannelRowStyle::paletteOf(const QVariant& colors) {
  return {design::themeToken(colors, "schemesOnSurface"),
          design::themeToken(colors, "schemesOnSurface"),
          design::themeToken(colors, "icon01"),
          design::themeToken(colors, "stateLayersOnSurfaceOpacity10"),
          design::themeToken(colors, "stateLayersOnSurfaceOpacity08"),
          design::themeToken(colors, "schemesError"),
          design::themeToken(colors, "extendedColorsCommonColorsCommonWhite"),
          design::themeToken(colors, "primary02"),
          design::themeToken(colors, "text04")};
}

QQmlComponent* ChannelRowStyle::part(const QString& file, QQmlContext& context) {
  QPointer<QQmlComponent>& component = parts_[file];
  if (!component) {
    component = new QQmlComponent(context.engine(), context.resolvedUrl(QUrl(file)), QQmlComponent::PreferSynchronous,
                                  this);
    if (component->isError()) qWarning() << component->errors();
  }
  return component->isReady() ? component.data() : nullptr;
}

void ChannelRowStyle::setColors(const design::AppColors& colors) {
  colors_ = colors;
  palette_ = paletteOf(QVariant::fromValue(colors));
  emit changed();
}

namespace {

// The rows alive, for describing them all when assistive technology turns on. Rows live on the GUI thread.
std::unordered_set<PaintedChannelRow*>& liveRows() {
  static std::unordered_set<PaintedChannelRow*> rows;
  return rows;
}

}  // namespace

class PaintedChannelRowAccess : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (!active) return;
    for (PaintedChannelRow* row : liveRows())
      if (row->isComponentComplete()) row->describe();
  }
};

PaintedChannelRow::PaintedChannelRow(QQuickItem* parent)
    : QQuickPaintedItem(parent), badge_(new PaintedRowBadge(this)) {
  static PaintedChannelRowAccess* observer = [] {
    auto* o = new PaintedChannelRowAccess;
    QAccessible::installActivationObserver(o);
    return o;
  }();
  Q_UNUSED(observer);
  liveRows().insert(this);
  setAntialiasing(true);
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
#if QT_CONFIG(cursor)
  setCursor(Qt::PointingHandCursor);
#endif
  // Size and visibility are followed through the overrides: a connection apiece cost every row more.
  connect(badge_, &PaintedRowBadge::changed, this, &PaintedChannelRow::changed);
}

void PaintedChannelRow::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  if (change == ItemVisibleHasChanged) updateParts();
}

void PaintedChannelRow::componentComplete() {
  QQuickPaintedItem::componentComplete();
  if (QAccessible::isActive()) describe();
  updateParts();
}

void PaintedChannelRow::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickPaintedItem::geometryChange(next, old);
  if (next.size() != old.size()) update();
  layoutParts();
}

void PaintedChannelRow::updateParts() {
  if (!isComponentComplete()) return;
  const ChannelListPane* pane = style_ ? style_->pane() : nullptr;
  QString trailing;
  if (row_.kind == PaneRow::channel && isVisible()) {
    if (category_) trailing = pane && pane->canManageChannels() ? QStringLiteral("ChannelRowAddButton.qml") : QString();
    else if (showButtons_) trailing = QStringLiteral("ChannelRowHoverButtons.qml");
  }
  const QString overlay = row_.kind == PaneRow::channel ? (row_.inCall ? QStringLiteral("ChannelRowCallGlyph.qml") : QString())
                          : row_.kind == PaneRow::divider        ? QStringLiteral("ChannelRowDivider.qml")
                          : row_.kind == PaneRow::favoritesTitle ? QStringLiteral("ChannelRowFavoritesTitle.qml")
                                                                 : QStringLiteral("ChannelRowHeader.qml");
  showPart(trailing_, trailingFile_, trailing, this);
  showPart(overlay_, overlayFile_, overlay, parentItem());
  layoutParts();
}

void PaintedChannelRow::showPart(QPointer<QQuickItem>& part, QString& shown, const QString& file, QQuickItem* parent) {
  if (file == shown) return;
  if (part) {
    // Out of the tree at once; deleted later, as the part may be running its own handler.
    part->setParentItem(nullptr);
    part->setParent(nullptr);
    part->deleteLater();
    part = nullptr;
  }
  shown = file;
  QQmlContext* context = qmlContext(this);
  QQmlComponent* component = file.isEmpty() || !context || !style_ || !parent ? nullptr : style_->part(file, *context);
  if (!component) return;
  QObject* made = component->beginCreate(context);
  part = qobject_cast<QQuickItem*>(made);
  if (!part) {
    delete made;
    return;
  }
  part->setParent(this);
  part->setParentItem(parent);
  const QMetaObject* meta = part->metaObject();
  QVariantMap given;
  if (meta->indexOfProperty("style") >= 0) given.insert(QStringLiteral("style"), QVariant::fromValue(style_.data()));
  if (meta->indexOfProperty("paneRow") >= 0) given.insert(QStringLiteral("paneRow"), QVariant::fromValue(row_));
  if (!given.isEmpty()) component->setInitialProperties(part, given);
  component->completeCreate();
  if (part) connect(part, &QQuickItem::widthChanged, this, &PaintedChannelRow::layoutParts);
}

void PaintedChannelRow::giveRow(QQuickItem* part) const {
  if (part && part->metaObject()->indexOfProperty("paneRow") >= 0)
    part->setProperty("paneRow", QVariant::fromValue(row_));
}

void PaintedChannelRow::layoutParts() {
  // The end part in a 20 high box centred on the row, at its top; the other over the whole row but its gap.
  if (trailing_)
    trailing_->setPosition({width() - trailing_->width(), (callCount_.isEmpty() ? height() / 2 : 16) - 10});
  setTrailingWidth(trailing_ ? trailing_->width() : 0);
  if (overlay_) {
    overlay_->setPosition({0, 0});
    overlay_->setSize({width() + 2 * x(), row_.extent});
  }
}

void PaintedChannelRow::describe() {
  // Through the row's QML context, which knows the Accessible attached type; a row made from C++ has none.
  QQmlContext* context = qmlContext(this);
  if (!context) return;
  if (!described_) QQmlProperty(this, QStringLiteral("Accessible.role"), context).write(int(QAccessible::ListItem));
  described_ = true;
  QQmlProperty(this, QStringLiteral("Accessible.name"), context).write(name_);
}

void PaintedChannelRow::changed() {
  emit looksChanged();
  update();
}

void PaintedChannelRow::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  if (described_) describe();
  emit nameChanged();
  update();
}

#define KVL_ROW_SETTER(Name, member, Type)   \
  void PaintedChannelRow::Name(Type value) { \
    if (member == value) return;             \
    member = value;                          \
    changed();                               \
  }
KVL_ROW_SETTER(setGlyph, glyph_, int)
KVL_ROW_SETTER(setCategory, category_, bool)
KVL_ROW_SETTER(setSelected, selected_, bool)
KVL_ROW_SETTER(setHovered, hovered_, bool)
KVL_ROW_SETTER(setHasUnread, hasUnread_, bool)
KVL_ROW_SETTER(setFontFamily, fontFamily_, const QString&)
#undef KVL_ROW_SETTER

void PaintedChannelRow::setTrailingWidth(qreal width) {
  if (width == trailingWidth_) return;
  trailingWidth_ = width;
  emit trailingWidthChanged();
  update();
}

void PaintedChannelRow::setCallCount(const QString& count) {
  if (count == callCount_) return;
  callCount_ = count;
  callLabel_ = count.isEmpty() ? QString() : l10n::tr().channelPaneOnCall();
  changed();
}

qreal PaintedChannelRow::firstLineCentre(qreal height, bool callLine) {
  // With the call line, the 20 high first line and the 24 high call line are centred together.
  return callLine ? (height - 44) / 2 + 10 : height / 2;
}

PaintedChannelRow::~PaintedChannelRow() { liveRows().erase(this); }

QSGNode* PaintedChannelRow::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updatePicturedSceneNode<ChannelRowScene>(
          *this, old, [this](ChannelRowScene& scene) { updateScene(scene); }))
    return node;
  Q_UNUSED(data);
  return design::atlasPictureNode(*this, old);
}

void PaintedChannelRow::setColors(const QVariant& colors) {
  colors_ = colors;
  palette_ = ChannelRowStyle::paletteOf(colors);
  changed();
}

namespace {

// One glyph for both kinds: the channel's as its icon draws it outside a call, the category's chevron at the
// corner; a voice channel in call shows the animated glyph instead. Worked out here rather than by a binding
// of every row that calls into QML three times.
int glyphOf(const PaneRow& r) {
  if (r.kind != PaneRow::channel || r.inCall) return 0;
  const auto type = models::ChannelType(r.type);
  if (type == models::ChannelType::category) return r.collapsed ? 0xF18B : 0xF28F;
  provider::Container* root = provider::Container::root();
  const bool isPrivate = root && components::channelIsPrivate(*root, r.channelId());
  return int(components::identity::channelGlyph(type, components::identity::isNotice(type, 0), isPrivate));
}

}  // namespace

void PaintedChannelRow::setRow(const PaneRow& r) {
  if (r == row_) return;
  row_ = r;
  const bool channel = r.kind == PaneRow::channel;
  glyph_ = glyphOf(r);
  setObjectName(channel ? QStringLiteral("channelRow_") + r.channelIdText() : QString());
  setVisible(channel);
  setHeight(r.extent);
  // The list's delegate it sits in takes the row's extent with its gap, and the circle and event rows their
  // names, from here: bindings of the delegate copied the row out at each read.
  if (QQuickItem* holder = parentItem()) {
    holder->setHeight(r.extent + r.gapAfter);
    holder->setObjectName(r.kind == PaneRow::circle  ? QStringLiteral("circleRow")
                          : r.kind == PaneRow::event ? QStringLiteral("eventRow")
                                                     : QString());
  }
  setName(channel ? r.nameText() : QString());
  category_ = r.type == int(models::ChannelType::category);
  selected_ = r.selected;
  hasUnread_ = r.hasUnread;
  badge_->setCount(r.atCount);
  const QString count = channel ? r.callCount() : QString();
  if (count != callCount_) {
    callCount_ = count;
    callLabel_ = count.isEmpty() ? QString() : l10n::tr().channelPaneOnCall();
  }
  // The parts kept follow the row; those made afresh below are given it as they are made.
  giveRow(trailing_);
  giveRow(overlay_);
  updateButtons();
  updateParts();
  emit rowChanged();
  changed();
}

void PaintedChannelRow::setStyle(ChannelRowStyle* style) {
  if (style == style_) return;
  if (style_) disconnect(style_, nullptr, this, nullptr);
  style_ = style;
  if (style_) connect(style_, &ChannelRowStyle::changed, this, &PaintedChannelRow::applyStyle);
  applyStyle();
}

void PaintedChannelRow::applyStyle() {
  if (style_) {
    colors_ = QVariant::fromValue(style_->colors());
    palette_ = style_->palette();
    fontFamily_ = style_->fontFamily();
  }
  // A category's add button follows the pane's rights.
  disconnect(paneData_);
  if (ChannelListPane* pane = style_ ? style_->pane() : nullptr)
    paneData_ = connect(pane, &ChannelListPane::dataChanged, this, &PaintedChannelRow::updateParts);
  updateButtons();
  changed();
}

void PaintedChannelRow::updateButtons() {
  const bool channel = row_.kind == PaneRow::channel && !category_;
  const bool active = channel && (hovered_ || selected_);
  ChannelListPane* pane = style_ ? style_->pane() : nullptr;
  const QString id = active && pane ? row_.channelIdText() : QString();
  const bool invite = active && pane && pane->canInviteIn(id);
  const bool manage = active && pane && pane->canManage(id);
  const bool buttons = active && (invite || manage);
  if (invite != canInvite_ || manage != canManage_ || buttons != showButtons_) {
    canInvite_ = invite;
    canManage_ = manage;
    showButtons_ = buttons;
    changed();
    updateParts();
  }
  badge_->setShow(channel && !showButtons_ && hasUnread_);
}

void PaintedChannelRow::hoverEnterEvent(QHoverEvent* event) {
  event->ignore();
  if (hovered_) return;
  hovered_ = true;
  updateButtons();
  changed();
}

void PaintedChannelRow::hoverLeaveEvent(QHoverEvent* event) {
  event->ignore();
  if (!hovered_) return;
  hovered_ = false;
  updateButtons();
  changed();
}

void PaintedChannelRow::mousePressEvent(QMouseEvent* event) {
  // The menu opens on the press.
  if (event->button() == Qt::RightButton) {
    const QPointF at = event->position();
    emit menuRequested(at.x(), at.y());
    if (style_) emit style_->menuRequested(row_.channelIdText(), this, at.x(), at.y());
  }
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void PaintedChannelRow::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && contains(event->position());
  pressed_ = false;
  event->accept();
  ChannelListPane* pane = style_ ? style_->pane() : nullptr;
  if (!click || !pane || row_.kind != PaneRow::channel) return;
  if (category_) pane->toggleCategory(row_.channelIdText());
  else pane->openChannel(row_.channelIdText());
}

void PaintedChannelRow::mouseUngrabEvent() { pressed_ = false; }

void ChannelRowHolder::setRow(const PaneRow& row) {
  if (row == row_) return;
  row_ = row;
  if (surface_) surface_->setRow(row_);
  emit rowChanged();
}

void ChannelRowHolder::setStyle(ChannelRowStyle* style) {
  if (style == style_) return;
  style_ = style;
  if (surface_) surface_->setStyle(style);
  emit styleChanged();
}

void ChannelRowHolder::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  // The first painted row placed in it is the one it drives; the row's parts are no painted rows.
  if (change != ItemChildAddedChange || surface_) return;
  if (auto* surface = qobject_cast<PaintedChannelRow*>(data.item)) {
    surface_ = surface;
    surface->setWidth(width() - 16);
    surface->setStyle(style_);
    surface->setRow(row_);
  }
}

void ChannelRowHolder::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  if (surface_ && next.width() != old.width()) surface_->setWidth(next.width() - 16);
}

void PaintedChannelRow::updateScene(ChannelRowScene& s) const {
  const qreal w = width();
  s.size = size();
  s.selected = selected_;
  s.hovered = hovered_;
  s.category = category_;
  s.glyph = glyph_;
  s.palette = palette_;
  s.badge = badge_->show() && !category_;
  s.callLine = !callCount_.isEmpty();
  const QFont font =
      design::sharedRowFont(fontFamily_, category_ ? 12 : 14, category_ ? QFont::Normal : QFont::DemiBold);
  s.family = fontFamily_;
  s.nameWidth = w - 40 - (s.badge ? 18 : trailingWidth_);
  s.name.set(name_, font, s.nameWidth);
  s.bubbleText.clear();
  if (s.badge) {
    const int count = badge_->count();
    s.bubbleText = count > 0 ? design::max99(count) : QString();
    s.bubble.set(s.bubbleText, design::sharedRowFont(fontFamily_, 12, QFont::Normal));
  }
  // The call line: "On call" from a 28 indent taking the free width, then the count.
  s.callLabelWidth = 0;
  if (s.callLine) {
    if (!s.call) s.call = std::make_unique<std::pair<design::ElidedLine, design::ElidedLine>>();
    auto& [label, count] = *s.call;
    const QFont small = design::sharedRowFont(fontFamily_, 12, QFont::Normal);
    count.set(callCount_, small, -1);
    s.callLabelWidth = w - 8 - count.naturalWidth() - 8 - 36;
    label.set(callLabel_, small, s.callLabelWidth);
  }
}

void PaintedChannelRow::paint(QPainter* painter) {
  if (!scene_) scene_ = std::make_unique<ChannelRowScene>();
  updateScene(*scene_);
  scene_->draw(*painter);
}

void ChannelRowScene::draw(QPainter& painter) const {
  const qreal w = size.width(), h = size.height();
  if (selected || hovered) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? palette.selected : palette.hovered);
    painter.drawRoundedRect(QRectF(0, 0, w, h), 8, 8);
  }

  const qreal centre = PaintedChannelRow::firstLineCentre(h, callLine);
  // The glyph in a 16 square 8 in: a channel's centred in it, the category's chevron at its corner.
  if (glyph > 0) {
    // A handful of glyphs serve every row: each is shaped once per thread that paints (the render thread).
    thread_local std::map<int, design::ElidedLine> glyphs;
    design::ElidedLine& shape = glyphs[glyph];
    if (shape.text().isEmpty()) {
      QFont icons(QStringLiteral("icons"));
      icons.setPixelSize(16);
      const char32_t code = char32_t(glyph);
      shape.set(QString::fromUcs4(&code, 1), icons, -1);
    }
    const qreal boxY = centre - 8;
    const QPointF at =
        category ? QPointF(8, boxY) : QPointF(8 + (16 - shape.naturalWidth()) / 2, boxY + (16 - shape.height()) / 2);
    painter.setOpacity(0.6);
    shape.draw(painter, at, category ? palette.categoryGlyph : palette.glyph);
    painter.setOpacity(1);
  }

  painter.setOpacity(category ? 0.6 : 1);
  name.draw(painter, QPointF(32, std::floor(centre - name.height() / 2)), palette.text);
  painter.setOpacity(1);

  if (badge) bubble.draw(painter, QPointF(w - 18, std::round(centre) - 9), palette.badge, palette.badgeText);

  // 24 high under the first line.
  if (callLine && call) {
    const auto& [label, count] = *call;
    const qreal countX = w - 8 - count.naturalWidth();
    const qreal lineCentre = (h - 44) / 2 + 20 + 12;
    label.draw(painter, QPointF(36, std::floor(lineCentre - label.height() / 2)), palette.call);
    count.draw(painter, QPointF(countX, std::floor(lineCentre - count.height() / 2)), palette.secondary);
  }
}

}  // namespace korvella::home

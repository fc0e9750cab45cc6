#include "app/components/design/src/list_item_face.h"

#include <QtCore/QHash>
#include <QtCore/QtMath>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>

#include <algorithm>
#include <vector>

#include "app/components/design/src/form_rules.h"
#include "kvl_design/src/components/painted/painted_glyph.h"
#include "kvl_design/src/components/painted/painted_row_text.h"
#include "kvl_design/src/components/painted/row_text.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::components {

namespace {

using design::PaintedGlyph;
using design::RowText;
using design::themeToken;

// Made from here, not by the engine: set up whole between the two steps the engine takes, so each text is laid
// out once rather than once for each of its settings.
class FaceText : public RowText {
 public:
  using RowText::RowText;
  using RowText::classBegin;
  using RowText::componentComplete;
  using RowText::isComponentComplete;
};

// A text made here lays itself out once, with all its first values in, just before it is first measured.
void complete(RowText* text) {
  auto* face = static_cast<FaceText*>(text);
  if (!face->isComponentComplete()) face->componentComplete();
}

constexpr int kChevronGlyph = 0xF1DC;

// Where a vertical-centre anchor puts an item `size` high in a parent `within` high: each one's centre taken on
// the lower half pixel when its whole-pixel height is odd (the row's parts are anchored so, parent and child).
qreal anchoredCentre(qreal size) { return int(size) % 2 ? (size + 1) / 2 : size / 2; }
qreal centredStart(qreal within, qreal size) { return anchoredCentre(within) - anchoredCentre(size); }

// One setting of a row's (or a section's) type: its property and the signal telling its changes.
struct TypeProperty {
  QMetaProperty meta;
  int notify = -1;
  bool found() const { return meta.isValid(); }
};

TypeProperty typeProperty(const QMetaObject* meta, const char* name) {
  TypeProperty p;
  if (const int index = meta->indexOfProperty(name); index >= 0) {
    p.meta = meta->property(index);
    p.notify = p.meta.notifySignalIndex();
  }
  return p;
}

QVariant readRow(const QObject* row, const TypeProperty& p) { return p.found() ? p.meta.read(row) : QVariant(); }

struct TypeKey {
  const uint* data = nullptr;
  QByteArray name;
  static TypeKey of(const QMetaObject* meta) { return {meta->d.data, meta->className()}; }
  bool is(const QMetaObject* meta) const { return data == meta->d.data && name == meta->className(); }
};

}  // namespace

// The row's settings the face reads, looked up once per type with the signals that tell their changes: a page
// makes hundreds of rows of a few types.
struct RowSettings {
  TypeProperty title, subtitle, titleMaxLines, subtitleMaxLines, subtitleElide, subtitleWeight, defaultHeight;
  TypeProperty leadingView, trailingReserve, trailingReserveHeight, trailingText, listStyle, disabled, tapHandler;
  TypeProperty rounded, desktop, section, content;
  // The notify signals of the settings that make views, in the order ListItemParts.partChanged numbers them.
  std::vector<int> parts;
  // The notify signals of every setting above, then of those that move derived values, and of those that move
  // only derived values, none of the layout's (the leading view's own change aside).
  std::vector<int> watched, deriving, layoutFree;
  // Which type it was made for: a type's meta-object may go with its engine and another type's take its address.
  TypeKey type;
};

namespace {

const RowSettings& propertiesOf(const QMetaObject* meta) {
  // Kept for good, as the types are: a face holds its type's entry.
  static QHash<const QMetaObject*, const RowSettings*> known;
  if (auto it = known.constFind(meta); it != known.cend() && (*it)->type.is(meta)) return **it;
  auto* p = new RowSettings;
  p->type = TypeKey::of(meta);
  p->title = typeProperty(meta, "title");
  p->subtitle = typeProperty(meta, "subtitle");
  p->titleMaxLines = typeProperty(meta, "titleMaxLines");
  p->subtitleMaxLines = typeProperty(meta, "subtitleMaxLines");
  p->subtitleElide = typeProperty(meta, "subtitleElide");
  p->subtitleWeight = typeProperty(meta, "subtitleWeight");
  p->defaultHeight = typeProperty(meta, "defaultHeight");
  p->leadingView = typeProperty(meta, "_leadingView");
  p->trailingReserve = typeProperty(meta, "trailingReserve");
  p->trailingReserveHeight = typeProperty(meta, "trailingReserveHeight");
  p->trailingText = typeProperty(meta, "trailingText");
  p->listStyle = typeProperty(meta, "listStyle");
  p->disabled = typeProperty(meta, "disabled");
  p->tapHandler = typeProperty(meta, "tapHandler");
  p->rounded = typeProperty(meta, "rounded");
  p->desktop = typeProperty(meta, "desktop");
  p->section = typeProperty(meta, "section");
  p->content = typeProperty(meta, "_content");
  for (const TypeProperty* t : {&p->title, &p->subtitle, &p->titleMaxLines, &p->subtitleMaxLines, &p->subtitleElide,
                                &p->subtitleWeight, &p->defaultHeight, &p->leadingView, &p->trailingReserve,
                                &p->trailingReserveHeight, &p->trailingText, &p->listStyle, &p->disabled,
                                &p->tapHandler, &p->rounded, &p->desktop, &p->section, &p->content})
    if (t->notify >= 0) p->watched.push_back(t->notify);
  for (const TypeProperty* t : {&p->listStyle, &p->disabled, &p->tapHandler, &p->rounded, &p->desktop, &p->section,
                                &p->leadingView})
    if (t->found()) p->deriving.push_back(t->notify);
  for (const TypeProperty* t : {&p->listStyle, &p->disabled, &p->tapHandler, &p->rounded, &p->section})
    if (t->found()) p->layoutFree.push_back(t->notify);
  for (const char* name : {"titleItem", "subtitleItem", "trailing", "leading", "leadingIcon", "selectedColor"})
    p->parts.push_back(typeProperty(meta, name).notify);
  known.insert(meta, p);
  return *p;
}

bool watchedBy(const std::vector<int>& indexes, int signal) {
  return std::find(indexes.begin(), indexes.end(), signal) != indexes.end();
}

// The section's settings a row defers to, looked up once per section type.
struct SectionSettings {
  TypeProperty listStyle, disabled;
  TypeKey type;
};

const SectionSettings& sectionPropertiesOf(const QMetaObject* meta) {
  static QHash<const QMetaObject*, SectionSettings> known;
  if (auto it = known.constFind(meta); it != known.cend() && it->type.is(meta)) return *it;
  return *known.insert(meta, {typeProperty(meta, "listStyle"), typeProperty(meta, "disabled"), TypeKey::of(meta)});
}

// A `var` setting left undefined (or null) defers to the section's.
bool unset(const QVariant& v, bool orNull) {
  if (!v.isValid()) return true;
  if (v.metaType() == QMetaType::fromType<QJSValue>()) {
    const QJSValue js = v.value<QJSValue>();
    return js.isUndefined() || (orNull && js.isNull());
  }
  return orNull && (v.metaType() == QMetaType::fromType<std::nullptr_t>() || v.isNull());
}

bool callable(const QVariant& v) {
  return v.metaType() == QMetaType::fromType<QJSValue>() && v.value<QJSValue>().isCallable();
}


// A text's line height leaves its room under the glyphs: centring the glyphs moves a block down by half the room
// of its last line.
qreal glyphsOffset(const RowText& text) {
  return text.lineCount() > 0 ? text.height() / text.lineCount() * (1 - 1 / text.lineHeight()) / 2 : 0;
}

// A rectangle's fill as the software scene's rectangle node draws it: corners from a picture of the disc of its
// whole-pixel radius, the rest plain rectangles, none antialiased.
void fillFaceRectangle(QPainter& p, QSizeF size, qreal radius, const QColor& color, qreal dpr) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect rect = QRectF(QPointF(0, 0), size).toAlignedRect();
  const int r = qFloor(qMin(qMin(rect.width(), rect.height()) * 0.5, radius));
  if (r > 0) design::drawCorners(p, QRectF(rect), r, design::cornerPicture(color, r, dpr));
  design::fillBetweenCorners(p, QRectF(rect), r, color);
  p.restore();
}

}  // namespace

struct ListItemFace::Highlight {
  QSizeF size;
  QColor color;
  qreal radius = 0;
  qreal dpr = 1;
  void draw(QPainter& painter) const {
    if (color.alpha() > 0) fillFaceRectangle(painter, size, radius, color, dpr);
  }
};

ListItemFace::ListItemFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
  // The values of a row of the grouped style and the form's own height, the most common ones: a row that keeps
  // them tells nothing when it completes.
  const bool desktop = FormRules::desktopForm();
  resolvedStyle_ = ListStyles::grouped;
  spacer_ = FormRules::rowSpacer(desktop);
  rowImplicitHeight_ = FormRules::rowHeight(desktop);
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptHoverEvents(true);
  setCursor(QCursor(cursorShape_));
}

void ListItemFace::setRow(QQuickItem* row) {
  if (row == row_) return;
  if (row_) disconnect(row_, nullptr, this, nullptr);
  row_ = row;
  themeMoved();
  if (row_) {
    static const int slot = staticMetaObject.indexOfSlot("sync()");
    static const int partSlot = staticMetaObject.indexOfSlot("partMoved()");
    settings_ = &propertiesOf(row_->metaObject());
    for (int signal : settings_->watched) QMetaObject::connect(row_, signal, this, slot);
    for (int signal : settings_->parts)
      if (signal >= 0) QMetaObject::connect(row_, signal, this, partSlot);
    connect(row_, &QQuickItem::widthChanged, this, &ListItemFace::sync);
    connect(row_, &QQuickItem::heightChanged, this, &ListItemFace::sync);
    connect(row_, &QQuickItem::parentChanged, this, &ListItemFace::rowMoved);
    if (auto* switcher = design::ThemeSwitcher::instance(); switcher && !themeScopes_)
      themeScopes_ = connect(switcher, &design::ThemeSwitcher::scopesChanged, this, &ListItemFace::themeMoved);
  }
  sync();
  emit rowChanged();
}

// A setting that makes a view moved on a complete row: the row's helpers make or drop the view. Called from
// here, as these change seldom, rather than through a handler that every row would hold.
void ListItemFace::partMoved() {
  const auto& parts = settings_->parts;
  const auto it = std::find(parts.begin(), parts.end(), senderSignalIndex());
  if (it == parts.end() || !row_ || !row_->property("_viewsReady").toBool()) return;
  // Found through the face's own context: the row's file imports the helpers, its user's may not. A row on its
  // way out (its context gone) makes no more views.
  QQmlContext* context = qmlContext(this);
  if (!context || !context->isValid()) return;
  QQmlExpression find(context, this, QStringLiteral("ListItemParts"));
  QObject* helpers = find.evaluate().value<QObject*>();
  if (!helpers || !QMetaObject::invokeMethod(helpers, "partChanged", Q_ARG(QVariant, QVariant::fromValue(row_.data())),
                                             Q_ARG(QVariant, int(it - parts.begin()))))
    qWarning("ListItemFace: the row's helpers are not at hand");
}

// The row takes the nearest section up its new tree, then the colours of its theme there.
void ListItemFace::rowMoved() {
  if (row_ && settings_->section.found()) {
    QQuickItem* section = nullptr;
    for (QQuickItem* p = row_->parentItem(); p && !section; p = p->parentItem())
      if (p->property("kvlFormSection").toBool()) section = p;
    settings_->section.meta.write(row_, QVariant::fromValue(section));
  }
  themeMoved();
}

void ListItemFace::setTexts(bool value) {
  if (value == texts_ || value) return;
  texts_ = false;
  delete title_;
  delete subtitle_;
  title_ = subtitle_ = nullptr;
  sync();
  emit textsChanged();
}

void ListItemFace::setChevron(bool value) {
  if (value == chevron_) return;
  chevron_ = value;
  if (!value) {
    delete trailingText_;
    delete glyph_;
    trailingText_ = nullptr;
    glyph_ = nullptr;
  }
  sync();
  emit chevronChanged();
}

QQuickItem* ListItemFace::chevronItem() const { return glyph_; }

void ListItemFace::componentComplete() {
  QQuickPaintedItem::componentComplete();
  sync();
}

void ListItemFace::makeTexts() {
  const auto make = [this](const char* name, int pixelSize, qreal lineHeight) {
    auto* text = new FaceText;
    text->classBegin();
    text->setObjectName(QLatin1String(name));
    text->setParent(this);
    text->setParentItem(this);
    text->setPixelSize(pixelSize);
    text->setLineHeight(lineHeight);
    return text;
  };
  title_ = make("rowTitle", 14, 1.43);
  title_->setWeight(600);
  subtitle_ = make("rowSubtitle", 12, 1.33);
}

void ListItemFace::makeChevron() {
  auto* label = new FaceText;
  label->classBegin();
  label->setObjectName(QStringLiteral("trailingText"));
  label->setParent(this);
  label->setParentItem(this);
  label->setPixelSize(12);
  label->setWeight(500);
  label->setLineHeight(1.33);
  trailingText_ = label;
  glyph_ = new PaintedGlyph;
  glyph_->setObjectName(QStringLiteral("chevron"));
  glyph_->setParent(this);
  glyph_->setParentItem(this);
  glyph_->setSize(16);
  glyph_->setCodePoint(kChevronGlyph);
}

void ListItemFace::watchLeading(QQuickItem* view) {
  if (view == leading_) return;
  disconnect(leadingHeight_);
  disconnect(leadingWidth_);
  leading_ = view;
  if (view) {
    leadingHeight_ = connect(view, &QQuickItem::heightChanged, this, &ListItemFace::sync);
    leadingWidth_ = connect(view, &QQuickItem::widthChanged, this, &ListItemFace::sync);
  }
}

void ListItemFace::watchSection(QObject* section) {
  if (section == section_) return;
  if (section_) disconnect(section_, nullptr, this, nullptr);
  section_ = section;
  if (!section) return;
  static const int slot = staticMetaObject.indexOfSlot("sync()");
  const SectionSettings& p = sectionPropertiesOf(section->metaObject());
  for (const TypeProperty* t : {&p.listStyle, &p.disabled})
    if (t->notify >= 0) QMetaObject::connect(section, t->notify, this, slot);
}

void ListItemFace::watchContent(QQuickItem* content) {
  if (content == content_) return;
  disconnect(contentImplicit_);
  content_ = content;
  if (content) contentImplicit_ = connect(content, &QQuickItem::implicitHeightChanged, this, &ListItemFace::sync);
}

QVariant ListItemFace::colors() {
  if (!colors_.isValid()) {
    if (!themeKnown_) {
      themeKnown_ = true;
      design::followNearestTheme(theme_, row_ ? row_.data() : static_cast<QQuickItem*>(this), this,
                                 &ListItemFace::tokensMoved);
    }
    const auto* switcher = design::ThemeSwitcher::instance();
    const auto tokens = theme_.attached() ? theme_.attached()->tokens()
                        : switcher        ? switcher->tokens()
                                          : design::KvlDesignTokensBundle::light();
    colors_ = QVariant::fromValue(tokens.colors());
  }
  return colors_;
}

void ListItemFace::tokensMoved() {
  colors_ = QVariant();
  coloursStale_ = true;
  emit colorsChanged();
  sync();
}

// The row moved, or some subtree fixed its own mode: the theme is looked up again, and the colours follow if its
// tokens are others.
void ListItemFace::themeMoved() {
  if (!themeKnown_ || !row_) return;
  const QVariant before = colors();
  if (!design::followNearestTheme(theme_, row_.data(), this, &ListItemFace::tokensMoved)) return;
  colors_ = QVariant();
  if (colors().value<design::AppColors>().isSameInstance(before.value<design::AppColors>())) return;
  tokensMoved();
}

// The row's style, disabled state, tappability, spacers and corners, from its settings and its section's.
void ListItemFace::derive() {
  const RowSettings& p = *settings_;
  auto* section = qvariant_cast<QObject*>(readRow(row_, p.section));
  watchSection(section);
  const SectionSettings* sp = section ? &sectionPropertiesOf(section->metaObject()) : nullptr;
  const QVariant style = readRow(row_, p.listStyle);
  const int resolvedStyle = !unset(style, false) ? style.toInt()
                            : section            ? readRow(section, sp->listStyle).toInt()
                                                 : int(ListStyles::grouped);
  const QVariant disabled = readRow(row_, p.disabled);
  const bool resolvedDisabled = !unset(disabled, true) ? disabled.toBool()
                                : section              ? readRow(section, sp->disabled).toBool()
                                                       : false;
  const bool desktop = readRow(row_, p.desktop).toBool();
  const bool tappable = !resolvedDisabled && callable(readRow(row_, p.tapHandler));
  const qreal radius = readRow(row_, p.rounded).toBool() ? FormRules::sectionRadius(desktop) : 0;
  auto* view = qvariant_cast<QQuickItem*>(readRow(row_, p.leadingView));
  watchLeading(view);
  const auto keep = [this](auto& field, auto value) {
    if (field == value) return;
    field = value;
    derivedChanged_ = true;
  };
  keep(resolvedStyle_, resolvedStyle);
  keep(resolvedDisabled_, resolvedDisabled);
  keep(spacer_, FormRules::rowHasSpacers(resolvedStyle) ? FormRules::rowSpacer(desktop) : 0);
  keep(leadingRoom_, view ? view->width() + 8 : 0);
  if (tappable != tappable_ || radius != radius_) {
    tappable_ = tappable;
    radius_ = radius;
    derivedChanged_ = true;
    update();
  }
}

// Places the parts as the row's QML content placed them: the texts in a block centred on the content box (by
// their glyphs), the trailing text and chevron at the trailing end, each centred as an anchor centres an item.
void ListItemFace::sync() {
  if (!row_) return;
  const int signal = senderSignalIndex();
  const bool fromRow = sender() == row_;
  if (signal < 0) coloursStale_ = true;
  if (signal < 0 || !fromRow || watchedBy(settings_->deriving, signal)) deriveStale_ = true;
  if (!isComponentComplete()) return;
  if (syncing_) {
    // A value read here moved a binding of the row that the face reads.
    again_ = true;
    return;
  }
  // A row takes its section, and says it has no leading view, as it completes: a setting that moves only derived
  // values leaves the parts where they are unless it moved what they are placed by.
  const bool made = (!texts_ || title_) && (!chevron_ || glyph_);
  if (fromRow && made && !coloursStale_ &&
      (watchedBy(settings_->layoutFree, signal) || signal == settings_->leadingView.notify)) {
    const QQuickItem* view = leading_;
    const qreal spacer = spacer_, leadingRoom = leadingRoom_;
    syncing_ = true;
    again_ = false;
    deriveStale_ = false;
    derive();
    updateCursor();
    const bool moved = leading_ != view || spacer_ != spacer || leadingRoom_ != leadingRoom;
    if (!moved && derivedChanged_) {
      derivedChanged_ = false;
      emit derived();
    }
    syncing_ = false;
    if (!moved && !again_) return;
  }
  syncing_ = true;
  if (texts_ && !title_) makeTexts();
  if (chevron_ && !glyph_) makeChevron();
  int rounds = 0;
  do {
    again_ = false;
    layOut();
  } while (again_ && ++rounds < 4);
  syncing_ = false;
}

void ListItemFace::updateCursor() {
  const Qt::CursorShape shape = tappable_ ? Qt::PointingHandCursor : Qt::ForbiddenCursor;
  if (shape == cursorShape_) return;
  cursorShape_ = shape;
  setCursor(QCursor(shape));
  emit cursorShapeChanged();
}

void ListItemFace::layOut() {
  const RowSettings& p = *settings_;
  if (coloursStale_) {
    // The colour set is a large value read whole: only when it changes.
    coloursStale_ = false;
    const QVariant colors = this->colors();
    hoverColor_ = themeToken(colors, "stateLayersOnSurfaceOpacity08");
    pressColor_ = themeToken(colors, "stateLayersOnSurfaceOpacity16");
    text01_ = themeToken(colors, "text01");
    text04_ = themeToken(colors, "text04");
    icon03_ = themeToken(colors, "icon03");
    update();
  }
  setSize(row_->size());
  if (deriveStale_) {
    deriveStale_ = false;
    derive();
  }
  updateCursor();

  const qreal spacer = spacer_;
  const qreal rowWidth = row_->width(), rowHeight = row_->height();
  bool changed = false;
  const auto keep = [&changed](qreal& field, qreal value) {
    if (field == value) return;
    field = value;
    changed = true;
  };

  if (chevron_ && glyph_) {
    const QString text = readRow(row_, p.trailingText).toString();
    trailingText_->setText(text);
    trailingText_->setColor(text04_);
    trailingText_->setVisible(!text.isEmpty());
    // Laid out first at the most it may take: a text that fits keeps its lines at its own width.
    if (!static_cast<FaceText*>(trailingText_)->isComponentComplete()) trailingText_->setWidth(160);
    complete(trailingText_);
    trailingText_->setWidth(std::min<qreal>(trailingText_->implicitWidth(), 160));
    glyph_->setColor(icon03_);
    // Not isVisible(): a row not yet in a shown tree is not visible itself.
    const bool label = !text.isEmpty();
    const qreal glyphWidth = glyph_->implicitWidth(), glyphHeight = glyph_->implicitHeight();
    const qreal width = (label ? trailingText_->width() + 4 : 0) + glyphWidth;
    const qreal height = std::max(label ? trailingText_->implicitHeight() : 0, glyphHeight);
    const qreal x = rowWidth - spacer - width;
    const qreal y = centredStart(rowHeight, height);
    trailingText_->setPosition({x, y + centredStart(height, trailingText_->height()) + glyphsOffset(*trailingText_)});
    glyph_->setPosition({x + width - glyphWidth, y + centredStart(height, glyphHeight)});
    if (width != trailingWidth_) {
      trailingWidth_ = width;
      // The row's trailing room follows this width and is read just below: its echo asks for no further round.
      const bool again = again_;
      emit trailingWidthChanged();
      again_ = again;
    }
  }

  QQuickItem* view = leading_;
  const bool defaultHeight = readRow(row_, p.defaultHeight).toBool();
  const qreal reserve = readRow(row_, p.trailingReserve).toReal();
  qreal textsHeight = 0;
  if (title_) {
    const qreal leadingRoom = leadingRoom_;
    const qreal width = rowWidth - 2 * spacer - leadingRoom - (reserve > 0 ? reserve + 8 : 0);
    const int titleLines = readRow(row_, p.titleMaxLines).toInt();
    title_->setText(readRow(row_, p.title).toString());
    title_->setMaximumLineCount(titleLines);
    title_->setWrap(titleLines > 1);
    title_->setColor(text01_);
    title_->setWidth(width);
    complete(title_);
    const QString subtitle = readRow(row_, p.subtitle).toString();
    const int subtitleLines = readRow(row_, p.subtitleMaxLines).toInt();
    subtitle_->setText(subtitle);
    subtitle_->setElide(readRow(row_, p.subtitleElide).toBool());
    subtitle_->setMaximumLineCount(std::max(subtitleLines, 0));
    subtitle_->setWrap(subtitleLines != 1);
    subtitle_->setWeight(readRow(row_, p.subtitleWeight).toInt());
    subtitle_->setColor(text04_);
    subtitle_->setVisible(!subtitle.isEmpty());
    subtitle_->setWidth(width);
    complete(subtitle_);
    const bool below = !subtitle.isEmpty();
    textsHeight = title_->height() + (below ? 4 + subtitle_->height() : 0);
    const qreal implicitHeight = std::max({view ? view->height() : 0, textsHeight,
                                           readRow(row_, p.trailingReserveHeight).toReal()});
    keep(contentImplicitHeight_, implicitHeight);
    keep(contentHeight_, defaultHeight ? rowHeight : implicitHeight);
    keep(contentTop_, defaultHeight ? 0 : 8);
    const qreal top = contentTop_ + centredStart(contentHeight_, textsHeight) + glyphsOffset(below ? *subtitle_ : *title_);
    const qreal x = spacer + leadingRoom;
    title_->setPosition({x, top});
    // As a column places it: its offset in the column, then the column's.
    subtitle_->setPosition({x, top + (title_->height() + 4)});
  } else {
    // The row's own parts hold the texts; the leading view still centres on the content box.
    auto* content = qvariant_cast<QQuickItem*>(readRow(row_, p.content));
    watchContent(content);
    keep(contentImplicitHeight_, content ? content->implicitHeight() : 0);
    keep(contentHeight_, rowHeight);
    keep(contentTop_, 0);
  }
  const qreal implicitHeight = defaultHeight ? FormRules::rowHeight(readRow(row_, p.desktop).toBool())
                                             : contentImplicitHeight_ + 16;
  if (implicitHeight != rowImplicitHeight_) {
    rowImplicitHeight_ = implicitHeight;
    derivedChanged_ = true;
  }
  if (changed) emit laidOut();
  if (derivedChanged_) {
    derivedChanged_ = false;
    emit derived();
  }
}

ListItemFace::Highlight ListItemFace::highlight() const {
  const QColor color = !tappable_ ? QColor(Qt::transparent)
                       : pressed_ ? pressColor_
                       : containsMouse_ ? hoverColor_
                                        : QColor(Qt::transparent);
  return {size(), color, radius_, window() ? window()->effectiveDevicePixelRatio() : 1};
}

void ListItemFace::paint(QPainter* painter) { highlight().draw(*painter); }

QSGNode* ListItemFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  QQuickWindow* w = window();
  if (w && w->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
    // A row at rest draws nothing of its own: it keeps no node.
    const Highlight now = highlight();
    if (now.color.alpha() == 0) {
      delete old;
      return nullptr;
    }
    return design::updateScenePaintedNode<Highlight>(w, old, [&](Highlight& out) { out = now; });
  }
  return QQuickPaintedItem::updatePaintNode(old, data);
}

void ListItemFace::setPressed(bool value) {
  if (value == pressed_) return;
  pressed_ = value;
  update();
  emit pressedChanged();
}

void ListItemFace::setContainsMouse(bool value) {
  if (value == containsMouse_) return;
  containsMouse_ = value;
  update();
  emit containsMouseChanged();
}

// Hover and press follow a mouse area's: a press counts as hovering, a tap needs the release inside, and a face
// shown or hidden under a resting pointer takes or loses the hover.
void ListItemFace::mousePressEvent(QMouseEvent* event) {
  event->accept();
  setContainsMouse(true);
  setPressed(true);
  emit pressedAt(event->position());
}

void ListItemFace::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  setContainsMouse(contains(event->position()));
}

void ListItemFace::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool inside = contains(event->position());
  const bool was = pressed_;
  setPressed(false);
  if (was && inside) emit clicked();
}

void ListItemFace::mouseUngrabEvent() {
  if (!pressed_) return;
  setPressed(false);
  if (containsMouse_ && !isUnderMouse()) setContainsMouse(false);
}

void ListItemFace::itemChange(ItemChange change, const ItemChangeData& value) {
  if (change == ItemVisibleHasChanged && containsMouse_ != (isVisible() && isUnderMouse()))
    setContainsMouse(!containsMouse_);
  QQuickPaintedItem::itemChange(change, value);
}

void ListItemFace::hoverEnterEvent(QHoverEvent* event) {
  event->accept();
  setContainsMouse(true);
}

void ListItemFace::hoverLeaveEvent(QHoverEvent* event) {
  event->accept();
  setContainsMouse(false);
}

}  // namespace korvella::components

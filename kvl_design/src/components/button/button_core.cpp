/*
 * Keeps a button's label, background, size and leading item in step with its inputs by writing to
 * the QML items' properties from C++. Setters store an input and apply what depends on it, but
 * nothing reaches the items until componentComplete() has found the button and attach() its label.
 * From then on, signals from the button, its label and the theme lead back into the same apply
 * methods. Under the Filled rule the colours are computed from the theme and the button's state
 * and pass through the ordinary colour setter. The last values written are remembered, and a
 * negative one marks what must be written or read again.
 */
#include "kvl_design/src/components/button/button_core.h"

#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kvl_design/src/components/button/direct_property.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::design {
namespace {

using button_detail::Accessor;
using button_detail::classOf;

// What is needed to reach a button's properties and signals, looked up by name in its meta-object.
// The signals are kept as indexes, because they are connected by index later; a name the type does
// not have gives -1.
struct ButtonClass {
  explicit ButtonClass(const QMetaObject* m)
      : contentItem(m, "contentItem"),
        background(m, "background"),
        horizontalPadding(m, "horizontalPadding"),
        leftPadding(m, "leftPadding"),
        rightPadding(m, "rightPadding"),
        contentItemChanged(m->indexOfSignal("contentItemChanged()")),
        implicitContentWidthChanged(m->indexOfSignal("implicitContentWidthChanged()")),
        implicitContentHeightChanged(m->indexOfSignal("implicitContentHeightChanged()")),
        leftPaddingChanged(m->indexOfSignal("leftPaddingChanged()")),
        rightPaddingChanged(m->indexOfSignal("rightPaddingChanged()")) {}
  Accessor contentItem, background, horizontalPadding, leftPadding, rightPadding;
  int contentItemChanged, implicitContentWidthChanged, implicitContentHeightChanged,
      leftPaddingChanged, rightPaddingChanged;
};

// What the colour rule looks at besides the tap state's `disabled`, declared partly by the QML button types.
struct StatesClass {
  explicit StatesClass(const QMetaObject* m)
      : hovered(m, "hovered"),
        visualFocus(m, "visualFocus"),
        pressed(m, "pressed"),
        variant(m, "variant") {
    // The hover is told by the tap state, which follows it for the pointer's shape.
    for (const char* signal : {"visualFocusChanged()", "pressedChanged()", "variantChanged()"})
      notifiers.push_back(m->indexOfSignal(signal));
  }
  Accessor hovered, visualFocus, pressed, variant;
  // May hold -1 for a signal the button's type does not declare; followRule() skips those when it
  // connects.
  std::vector<int> notifiers;
};

// The label is a text item with two properties of its own besides the usual ones: hasLeading and
// reserve.
struct LabelClass {
  explicit LabelClass(const QMetaObject* m)
      : text(m, "text"),
        horizontalAlignment(m, "horizontalAlignment"),
        leftPadding(m, "leftPadding"),
        rightPadding(m, "rightPadding"),
        color(m, "color"),
        font(m, "font"),
        lineHeight(m, "lineHeight"),
        hasLeading(m, "hasLeading"),
        reserve(m, "reserve"),
        textFormat(m, "textFormat"),
        elide(m, "elide"),
        verticalAlignment(m, "verticalAlignment"),
        lineHeightMode(m, "lineHeightMode") {}
  Accessor text, horizontalAlignment, leftPadding, rightPadding, color, font, lineHeight, hasLeading, reserve;
  Accessor textFormat, elide, verticalAlignment, lineHeightMode;
};

struct BackgroundClass {
  explicit BackgroundClass(const QMetaObject* m) : color(m, "color"), border(m, "border"), radius(m, "radius") {}
  Accessor color, border, radius;
};

// A rectangle's border is an object of its own, so its width and colour are reached through the
// border's class and not the background's.
struct PenClass {
  explicit PenClass(const QMetaObject* m) : width(m, "width"), color(m, "color") {}
  Accessor width, color;
};

// An input's setter: on a change, the input is stored, what depends on it applied, and the change told.
template <class T>
void assign(ButtonCore* core, T& field, const T& value, void (ButtonCore::*apply)(), void (ButtonCore::*changed)()) {
  // An equal value ends here, with nothing applied and no signal, which also stops a binding that
  // writes back what it has just read.
  if (field == value) return;
  // Stored before the apply method runs, because that method takes no argument and reads the field
  // from the core. The signal goes out last, so listeners find the new state already applied.
  field = value;
  (core->*apply)();
  emit(core->*changed)();
}

// The core's slots by index, for the signals the button's QML types declare.
struct CoreSlots {
  int attach, contentSizeChanged, paddingChanged, updateRuleColors;
};
// Looked up once for the process. The names are text, so renaming one of these slots still
// compiles but leaves -1 here and its connection is not made.
const CoreSlots& coreSlots() {
  static const CoreSlots found{ButtonCore::staticMetaObject.indexOfSlot("attach()"),
                               ButtonCore::staticMetaObject.indexOfSlot("contentSizeChanged()"),
                               ButtonCore::staticMetaObject.indexOfSlot("paddingChanged()"),
                               ButtonCore::staticMetaObject.indexOfSlot("updateRuleColors()")};
  return found;
}

// The leading item's component, one per engine.
QQmlComponent* leadingComponent(QQmlEngine* engine, const QUrl& base) {
  // The engine owns the component and the table just points to it. The base address counts on an
  // engine's first call alone; later calls get the component already made.
  static QHash<QQmlEngine*, QQmlComponent*> components;
  auto it = components.find(engine);
  if (it != components.end()) return *it;
  auto* component = new QQmlComponent(engine, base.resolved(QUrl(QStringLiteral("ButtonLeading.qml"))), engine);
  // Without this, a new engine that happened to get the same address would find a deleted
  // component.
  QObject::connect(engine, &QObject::destroyed, [engine] { components.remove(engine); });
  components.insert(engine, component);
  return component;
}

}  // namespace

// The geometry is looked up from the default size and type, so it can be read before any setter
// has run.
ButtonCore::ButtonCore(QObject* parent) : LoadingCore(parent), geometry_(buttonGeometry(size_, type_)) {}

// Works out what the label shows from its arguments alone, without touching an item. The reserve
// is the room kept for the leading item. With an icon size of 20 and a spacing of 8, a glyph
// beside a text reserves 28, a busy button with its text hidden reserves 20, and a button with
// neither glyph nor loading reserves 0.
ButtonCore::LabelLayout ButtonCore::labelLayout(const QString& label, int glyph, bool busy, bool showLabelWhenLoading,
                                                bool iconAtEnd, int contentAlignment, const ButtonGeometry& geometry) {
  LabelLayout out;
  out.hasLeading = busy || glyph > 0;
  if (!label.isEmpty() && (!busy || showLabelWhenLoading)) out.text = label;
  // The spacing is added just when there is a text to keep apart from the icon. The reserve then
  // becomes the padding on the icon's side, and the other side keeps its default.
  out.reserve = out.hasLeading ? geometry.iconSize + (out.text.isEmpty() ? 0 : geometry.iconSpacing) : 0;
  (iconAtEnd ? out.rightPadding : out.leftPadding) = out.reserve;
  // Left is tested first, so it wins if both flags are set; any value with neither flag is
  // centred.
  out.horizontalAlignment = (contentAlignment & Qt::AlignLeft)    ? Qt::AlignLeft
                            : (contentAlignment & Qt::AlignRight) ? Qt::AlignRight
                                                                  : Qt::AlignHCenter;
  return out;
}

void ButtonCore::setLabel(const QString& label) {
  assign(this, label_, label, &ButtonCore::applyLabel, &ButtonCore::labelChanged);
}

void ButtonCore::setGlyph(int glyph) {
  assign(this, glyph_, glyph, &ButtonCore::applyLabel, &ButtonCore::glyphChanged);
}

void ButtonCore::setIconAtEnd(bool atEnd) {
  assign(this, iconAtEnd_, atEnd, &ButtonCore::applyLabel, &ButtonCore::iconAtEndChanged);
}

void ButtonCore::setSize(int size) {
  if (size == size_) return;
  setGeometryKey(size_, size);
  emit sizeChanged();
}

void ButtonCore::setType(int type) {
  if (type == type_) return;
  setGeometryKey(type_, type);
  emit typeChanged();
}

// The key is a reference to size_ or type_ and must be written before the lookup, which reads
// both. The height is watched before the radius is applied, since a change of type may turn a
// shaped button into one whose corner follows its height. Listeners hear geometryChanged ahead of
// the size's or type's own signal.
void ButtonCore::setGeometryKey(int& key, int value) {
  key = value;
  geometry_ = buttonGeometry(size_, type_);
  applyGeometry();
  watchHeight();
  applyRadius();
  emit geometryChanged();
}

void ButtonCore::setShowLabelWhenLoading(bool show) {
  assign(this, showLabelWhenLoading_, show, &ButtonCore::applyLabel, &ButtonCore::showLabelWhenLoadingChanged);
}

void ButtonCore::setColors(const ButtonColors& colors) {
  assign(this, colors_, colors, &ButtonCore::applyColors, &ButtonCore::colorsChanged);
}

void ButtonCore::setApplyMinimumSize(bool apply) {
  assign(this, applyMinimumSize_, apply, &ButtonCore::updateImplicitSize, &ButtonCore::applyMinimumSizeChanged);
}

void ButtonCore::setContentAlignment(int alignment) {
  assign(this, contentAlignment_, alignment, &ButtonCore::applyLabel, &ButtonCore::contentAlignmentChanged);
}

void ButtonCore::setColorRule(ColorRule rule) {
  assign(this, colorRule_, rule, &ButtonCore::followRule, &ButtonCore::colorRuleChanged);
}

// An explicit radius comes first, then the one of the geometry's shape, then half the height: a
// button 40 high gets 20. Before completion button_ is not set yet, so the parent is asked
// instead.
qreal ButtonCore::cornerRadius() const {
  if (explicitRadius_) return radius_;
  if (geometry_.hasShape()) return geometry_.radius;
  auto* button = button_ ? button_ : qobject_cast<QQuickItem*>(parent());
  return button ? button->height() / 2 : 0;
}

void ButtonCore::setCornerRadius(qreal radius) {
  // From here on neither the geometry nor the height moves the corner, even if the radius given is
  // 0.
  explicitRadius_ = true;
  radius_ = radius;
  applyRadius();
}

// Writes and tells the radius when it differs from the last one. The signal does not depend on a
// background, as the radius may be read without one.
void ButtonCore::applyRadius() {
  const qreal next = cornerRadius();
  if (next == shownRadius_) return;
  shownRadius_ = next;
  if (background_) classOf<BackgroundClass>(background_).radius.set(background_.data(), next);
  emit cornerRadiusChanged();
}

void ButtonCore::setAnswersEnterKey(bool answers) {
  if (answers == answersEnterKey_) return;
  answersEnterKey_ = answers;
  // Before completion nothing is queued here; componentComplete() does it once the button is
  // known.
  if (answers && complete_) queueEnterKey(button_);
  emit answersEnterKeyChanged();
}

// Finds the button and brings it to its first complete state. The flag is set first because
// followRule() and watchHeight() return early without it. The colours are computed before the
// label is attached, so attach() writes the final ones at once.
void ButtonCore::componentComplete() {
  complete_ = true;
  button_ = qobject_cast<QQuickItem*>(parent());
  // The tap state's part completes after the rest, as it did as a core of its own in the type under the button.
  const auto completeTapState = qScopeGuard([this] { LoadingCore::componentComplete(); });
  // The guard above runs on this return too, so the base class completes even when the parent is
  // not an item.
  if (!button_) return;
  if (answersEnterKey_) queueEnterKey(button_);
  busy_ = autoLoading();
  followRule();
  watchHeight();
  const auto& button = classOf<ButtonClass>(button_);
  button.horizontalPadding.set(button_, geometry_.padding);
  // Read while the button completes, its content item is made but not yet complete: the values written now are
  // laid out once, with the rest of the label.
  if (button.contentItem.get<QQuickItem*>(button_))
    attach();
  else
    QMetaObject::connect(button_, button.contentItemChanged, this, coreSlots().attach, Qt::SingleShotConnection);
}

// Takes over the button's label and, if it has the expected name, its background. Runs directly
// when the content item exists already, otherwise once when the button first tells of one.
void ButtonCore::attach() {
  const auto& button = classOf<ButtonClass>(button_);
  auto* content = button.contentItem.get<QQuickItem*>(button_);
  // Content of another name is left alone: labelItem_ stays null, and the methods that write
  // label, colours and size then do nothing.
  if (!content || content->objectName() != QLatin1String("buttonLabel")) return;
  labelItem_ = content;
  {
    // The label's fixed settings: an enum value written in a compiled QML file is a binding made for every button.
    const auto& label = classOf<LabelClass>(content);
    label.textFormat.set(content, int(Qt::PlainText));
    label.elide.set(content, int(Qt::ElideRight));
    label.verticalAlignment.set(content, int(Qt::AlignVCenter));
    label.lineHeightMode.set(content, 1);  // Text.FixedHeight
  }
  if (auto* background = button.background.get<QQuickItem*>(button_);
      background && background->objectName() == QLatin1String("buttonBackground")) {
    background_ = background;
    border_ = classOf<BackgroundClass>(background).border.get<QObject*>(background);
    // No real radius is negative, so the next call writes to the background even if the same
    // radius was already worked out before the background was known.
    shownRadius_ = -1;
    applyRadius();
  }
  // An incomplete label reads a zero height; its layout on completion changes it and is told below.
  awaitingLabel_ = content->implicitHeight() <= 0;
  // The button's implicit content size follows its content item, so its two signals tell when the
  // label has been laid out anew.
  const int slot = coreSlots().contentSizeChanged;
  for (int signal : {button.implicitContentWidthChanged, button.implicitContentHeightChanged})
    QMetaObject::connect(button_, signal, this, slot);
  const int paddingSlot = coreSlots().paddingChanged;
  for (int signal : {button.leftPaddingChanged, button.rightPaddingChanged})
    QMetaObject::connect(button_, signal, this, paddingSlot);
  // Forgets what was shown. The alignment of -1 matches no real one and makes applyLabel() write
  // the text and the alignment even when they equal the defaults.
  shown_ = {};
  shown_.horizontalAlignment = -1;
  // This also applies the label and the implicit size, so the colours are all that is left to
  // write.
  applyGeometry();
  applyColors();
}

// Loading may add the leading item and hide the text, so the label is worked out again from the
// new value.
void ButtonCore::busyChanged() {
  busy_ = autoLoading();
  applyLabel();
}

// StatesClass has no notifier for the hover, so this is where a change of it reaches the colour
// rule.
void ButtonCore::stateChanged() { updateRuleColors(); }

void ButtonCore::watchHeight() {
  // A stadium's corner follows the height; a shaped button's never does, so it does not listen.
  if (heightWatched_ || !complete_ || !button_ || geometry_.hasShape()) return;
  // Connected once and kept. The button may get a shape or an explicit radius later, which is why
  // the handler checks both again on each change of height.
  heightWatched_ = true;
  connect(button_, &QQuickItem::heightChanged, this, [this] {
    if (!explicitRadius_ && !geometry_.hasShape()) applyRadius();
  });
}

void ButtonCore::paddingChanged() {
  // The cached sum of the side paddings is stale now; updateImplicitSize() reads it again when it
  // is negative.
  sidePadding_ = -1;
  updateImplicitSize();
}

// Writes what depends on size and type: the padding, the font and the line height, then the label
// and the implicit size, which are computed from them. Without an attached label just the padding
// is written, and attach() calls this again.
void ButtonCore::applyGeometry() {
  if (!complete_ || !button_) return;
  sidePadding_ = -1;
  classOf<ButtonClass>(button_).horizontalPadding.set(button_, geometry_.padding);
  if (!labelItem_) return;
  const auto& label = classOf<LabelClass>(labelItem_);
  label.font.set(labelItem_.data(), geometry_.font);
  // Rounded to whole pixels, as the label uses a fixed line height: a size of 14 with a factor of
  // 1.43 gives 20.02, so 20.
  label.lineHeight.set(labelItem_.data(), qreal(qRound(geometry_.labelSize * geometry_.labelLineHeight)));
  shown_.reserve = -1;  // the icon's size may have changed
  applyLabel();
  updateImplicitSize();
}

// Works out the layout from the current inputs and writes just what differs from shown_, as each
// write to a text item can make it lay out again.
void ButtonCore::applyLabel() {
  if (!labelItem_) return;
  const LabelLayout next =
      labelLayout(label_, glyph_, busy_, showLabelWhenLoading_, iconAtEnd_, contentAlignment_, geometry_);
  QQuickItem* item = labelItem_;
  const auto& label = classOf<LabelClass>(item);
  // Read before shown_ is replaced below. It is true after applyGeometry() has set the reserve to
  // -1, and makes both paddings be written even if they seem unchanged.
  const bool fresh = shown_.reserve < 0;
  if (next.text != shown_.text || shown_.horizontalAlignment < 0) label.text.set(item, next.text);
  if (next.horizontalAlignment != shown_.horizontalAlignment)
    label.horizontalAlignment.set(item, next.horizontalAlignment);
  if (next.leftPadding != shown_.leftPadding || fresh) label.leftPadding.set(item, next.leftPadding);
  if (next.rightPadding != shown_.rightPadding || fresh) label.rightPadding.set(item, next.rightPadding);
  if (next.reserve != shown_.reserve) label.reserve.set(item, next.reserve);
  const bool leadingChanged = next.hasLeading != shown_.hasLeading;
  // Stored before the leading item is made, which runs QML code: a call that came back into this
  // method would compare with the new layout and not the old one.
  shown_ = next;
  if (leadingChanged) {
    label.hasLeading.set(item, next.hasLeading);
    setLeading(next.hasLeading);
  }
}

// Goes from label to background to border and stops at the first part that is missing, so a button
// without the expected background still gets its text colour.
void ButtonCore::applyColors() {
  if (!labelItem_) return;
  classOf<LabelClass>(labelItem_).color.set(labelItem_.data(), colors_.foreground);
  if (!background_) return;
  classOf<BackgroundClass>(background_).color.set(background_.data(), colors_.fill);
  if (!border_) return;
  const auto& pen = classOf<PenClass>(border_);
  pen.width.set(border_.data(), colors_.borderWidth);
  pen.color.set(border_.data(), colors_.border);
}

void ButtonCore::contentSizeChanged() {
  // The first change of the content's size means that the label has been laid out, so its implicit
  // size can be used from now on.
  awaitingLabel_ = false;
  updateImplicitSize();
}

// Sets the button's implicit size from the label and the paddings, with the geometry's minimum as
// a floor when asked for. With a minimum width of 84 and side paddings of 16 each, a label 60 wide
// gives 92, and one 40 wide gives 72 and so 84.
void ButtonCore::updateImplicitSize() {
  // While the label has no height yet the size is not set; otherwise the button would first take a
  // size without its text and be laid out twice.
  if (!labelItem_ || !button_ || awaitingLabel_) return;
  if (sidePadding_ < 0) {
    const auto& button = classOf<ButtonClass>(button_);
    // Read back from the button rather than taken as twice the geometry's padding, because the
    // left or right padding can be set on its own.
    sidePadding_ = button.leftPadding.get<qreal>(button_) + button.rightPadding.get<qreal>(button_);
  }
  // The control's implicit content size is its content item's.
  button_->setImplicitWidth(
      std::max(applyMinimumSize_ ? geometry_.minWidth : 0, labelItem_->implicitWidth() + sidePadding_));
  // No vertical padding is added: the height is the label's own or the minimum, whichever is
  // larger.
  button_->setImplicitHeight(std::max(applyMinimumSize_ ? geometry_.minHeight : 0, labelItem_->implicitHeight()));
}

// Connects the Filled rule to everything its colours depend on, then computes them for the first
// time. The flag keeps a second call from connecting again, which would run the rule several times
// for one change.
void ButtonCore::followRule() {
  if (!complete_ || !button_ || colorRule_ != ColorRule::Filled || themeWatched_) return;
  themeWatched_ = true;
  // The theme of the subtree the button is in, read from the nearest attached theme that exists (or the switcher)
  // rather than from one made for each button; found again when the button moves or a scope changes.
  if (auto* switcher = ThemeSwitcher::instance())
    connect(switcher, &ThemeSwitcher::scopesChanged, this, &ButtonCore::rethemed);
  // Taken out of its parent (as while the tree is torn down, when the owners up the walk may be gone already):
  // nothing to find until it is placed again.
  connect(button_, &QQuickItem::parentChanged, this, [this](QQuickItem* parent) {
    if (parent) rethemed();
  });
  const int slot = coreSlots().updateRuleColors;
  for (int signal : classOf<StatesClass>(button_).notifiers)
    if (signal >= 0) QMetaObject::connect(button_, signal, this, slot);
  rethemed();
}

// Finds the nearest theme again and follows its changes. The colours are updated here as well,
// since moving under another theme changes them without either theme changing.
void ButtonCore::rethemed() {
  followNearestTheme(theme_, button_, this, &ButtonCore::updateRuleColors);
  updateRuleColors();
}

void ButtonCore::updateRuleColors() {
  // A state change can arrive before the button or its theme is known; the colours are then
  // computed when rethemed() runs.
  if (colorRule_ != ColorRule::Filled || !theme_.source || !button_) return;
  const auto& s = classOf<StatesClass>(button_);
  QObject* b = button_;
  // Goes through the setter, so a state change that gives the same colours writes nothing and
  // sends no signal.
  setColors(filledColors(followedTokens(theme_.attached()), s.variant.get<int>(b), disabled(), s.hovered.get<bool>(b),
                         s.visualFocus.get<bool>(b), s.pressed.get<bool>(b)));
}

// Makes or removes the item in front of or behind the text. Asking for one that is already there
// changes nothing.
void ButtonCore::setLeading(bool on) {
  if (!on) {
    // Deleted later, because this can run from code of the item itself. The pointer is cleared at
    // once, so a new item can be made before the old one is gone.
    if (leading_) leading_->deleteLater();
    leading_ = nullptr;
    return;
  }
  if (leading_ || !labelItem_) return;
  QQmlContext* context = qmlContext(labelItem_);
  QQmlEngine* engine = qmlEngine(labelItem_);
  // A label that was not made by QML has no context or engine, and then there is nothing to create
  // the item in.
  if (!context || !engine) return;
  QQmlComponent* component = leadingComponent(engine, context->baseUrl());
  // Creation is split in two so that the properties and the parent are set before completeCreate()
  // finishes the item; its bindings can then use button and label from their first run.
  QObject* object = component->beginCreate(context);
  auto* item = qobject_cast<QQuickItem*>(object);
  if (!item) {
    delete object;
    return;
  }
  component->setInitialProperties(item, {{QStringLiteral("objectName"), QStringLiteral("leading")},
                                         {QStringLiteral("button"), QVariant::fromValue<QObject*>(button_)},
                                         {QStringLiteral("label"), QVariant::fromValue<QObject*>(labelItem_)}});
  // The first parent owns the item, so it dies with the label; the second places it in the scene,
  // inside the label.
  item->setParent(labelItem_);
  item->setParentItem(labelItem_);
  component->completeCreate();
  leading_ = item;
}

}  // namespace korvella::design

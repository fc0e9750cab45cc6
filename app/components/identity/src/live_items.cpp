/*
 * Turns a user's live state, the view's own properties and the nearest theme into writes on plain
 * child items, for a picture view and a name view. Setters store a value, tell it and, in most
 * cases, call refresh; changes of the live state and of the theme's colour end there too. Refresh
 * does nothing until the item is complete, so componentComplete first finds the child items,
 * completes the live state and takes the theme, then writes the result once. Views that few rows
 * need are made by make and removed by drop as the state asks for them. The name view then places
 * its run in layout.
 */
#include "app/components/identity/src/live_items.h"

#include <QtCore/QHash>
#include <QtCore/QMetaMethod>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>

#include <algorithm>

#include "app/components/identity/src/identity_rules.h"
#include "app/components/identity/src/user_info_opener.h"
#include "kvl_design/src/components/image/app_image.h"

namespace korvella::components {

namespace {

// A component of this module compiled once per engine, by its source.
QQmlComponent* shared(QQmlEngine* engine, const char* source) {
  // The key holds the address of the source text, not its content, so callers must pass the same
  // constant each time to get the same component.
  static QHash<std::pair<QQmlEngine*, const char*>, QPointer<QQmlComponent>> made;
  QPointer<QQmlComponent>& component = made[{engine, source}];
  if (!component) {
    // The engine is also the parent, so the component goes with it; the entry is removed then too,
    // or a later engine at the same address could meet an old key.
    component = new QQmlComponent(engine, engine);
    component->setData(source, QUrl());
    QObject::connect(engine, &QObject::destroyed, [engine, source] { made.remove({engine, source}); });
  }
  return component;
}

const char* kDecor = "import Korvella.Components\nAvatarDecor {}\n";
const char* kBotTag = "import Korvella.Components\nAppTag { objectName: \"botTag\" }\n";
const char* kServiceTag =
    "import Korvella.Design\nimport Korvella.Components\n"
    "Tag { objectName: \"botTag\"; text: \"APP\"; textColor: Theme.tokens.colors.primary02; backgroundColor: \"#3338C585\" }\n";

// Made as createObject(parent) makes it: in the parent before its bindings first run (the theme is looked up
// through the parents), with the required properties given.
QQuickItem* make(QQmlComponent* component, QQmlContext* context, QQuickItem* parent, const QVariantMap& initial = {}) {
  // A null return is a normal result for callers: they keep a null pointer and skip the view.
  if (!component) return nullptr;
  QObject* made = component->beginCreate(context);
  auto* item = qobject_cast<QQuickItem*>(made);
  if (!item) {
    qWarning("identity view: %s", qPrintable(component->errorString()));
    delete made;
    return nullptr;
  }
  // Required properties must have their values before completeCreate, which would otherwise report
  // them as missing.
  if (!initial.isEmpty()) component->setInitialProperties(item, initial);
  // Both parents are needed: the QObject parent owns the item and deletes it, while the parent
  // item puts it in the scene. Neither call does the work of the other.
  item->setParent(parent);
  item->setParentItem(parent);
  component->completeCreate();
  return item;
}

// The item is hidden at once because deleteLater leaves it alive until the event loop runs. A
// QPointer to it stays set until then, so callers clear theirs themselves.
void drop(QQuickItem* item) {
  if (!item) return;
  item->setVisible(false);
  item->deleteLater();
}

// A property of a QML type without a C++ API here (the circle, the text, the tap handler), written only when it
// differs; its index found once per type.
void write(QObject* target, const char* name, const QVariant& value) {
  static QHash<std::pair<const QMetaObject*, const char*>, int> indexes;
  const QMetaObject* mo = target->metaObject();
  auto it = indexes.find({mo, name});
  // A name the type lacks is remembered as -1, which gives an invalid property: the write then has
  // no effect and reports nothing.
  if (it == indexes.end()) it = indexes.insert({mo, name}, mo->indexOfProperty(name));
  const QMetaProperty p = mo->property(*it);
  if (p.read(target) != value) p.write(target, value);
}

// The tap handler's tap to `slot`, connected once the handler first opens anything: most rows never do.
void connectTap(QObject* handler, bool& connected, QObject* receiver, const char* slot) {
  // The flag belongs to the caller and outlives this call. Without it each refresh would add
  // another connection, and one tap would open the profile several times.
  if (connected || !handler) return;
  connected = true;
  const QMetaObject* mo = handler->metaObject();
  // The signal is looked up by its text, so the signature must match exactly. The slot may take
  // fewer arguments than the signal sends, which lets a slot without any receive the tap.
  const QMetaMethod signal = mo->method(mo->indexOfSignal("tapped(QEventPoint,Qt::MouseButton)"));
  const QMetaObject* rmo = receiver->metaObject();
  QObject::connect(handler, signal, receiver, rmo->method(rmo->indexOfSlot(slot)));
}

// Searches the QObject children, as a handler is no item and is absent from childItems(). With no
// handler the result is null and the views skip all tap work.
QObject* tapHandler(QObject* view) {
  for (QObject* child : view->children())
    if (child->inherits("QQuickTapHandler")) return child;
  return nullptr;
}

// The theme is found again, as an attached theme finds its scope again, when a scope changes or the view moves;
// not while the view is still being made, nor once it is taken out (its owners up the walk may be gone).
template <typename Rethemed, typename Moved>
void followTheme(QQuickItem* view, Rethemed rethemed, Moved moved) {
  // The view is the context object of both connections, so they end when it is destroyed. With no
  // switcher, only a move makes the view look for its theme again.
  if (auto* switcher = design::ThemeSwitcher::instance())
    QObject::connect(switcher, &design::ThemeSwitcher::scopesChanged, view, rethemed);
  QObject::connect(view, &QQuickItem::parentChanged, view, moved);
}

}  // namespace

LiveAvatarItem::LiveAvatarItem(QQuickItem* parent) : QQuickItem(parent), live_(this) {
  // Changes that arrive while the view is still being made reach refresh and stop there;
  // completion writes their sum.
  connect(&live_, &LiveBase::changed, this, &LiveAvatarItem::refresh);
  followTheme(this, [this] { rethemed(); }, [this](QQuickItem* parent) {
    if (parent && isComponentComplete()) rethemed();
  });
}

void LiveAvatarItem::rethemed() {
  design::followNearestTheme(theme_, this, &LiveAvatarItem::takeThemeColor);
  takeThemeColor();
}

void LiveAvatarItem::takeThemeColor() {
  // A colour set by the caller wins from then on, since nothing here clears backgroundSet_. Until
  // a theme is found the colour stays as it is.
  if (backgroundSet_ || !theme_.source) return;
  const QColor color = design::followedTokens(theme_.attached()).colors().fill01();
  if (color == backgroundColor_) return;
  backgroundColor_ = color;
  emit backgroundColorChanged();
  refresh();
}

void LiveAvatarItem::setUserId(const QString& v) {
  if (v == userId_) return;
  userId_ = v;
  // The live state gets the new id before the signal goes out, so a handler of userIdChanged that
  // reads `live` finds it already set to the new user.
  live_.setUserId(v);
  emit userIdChanged();
  refresh();
}

void LiveAvatarItem::setAvatarSize(qreal v) {
  if (v == size_) return;
  size_ = v;
  setImplicitSize(v, v);
  emit sizeChanged();
  // The badge size and the radius follow the size while unset: at size 48 they are 16 and 24, at
  // 60 they are 20 and 30. A value that was set does not move, so its signal is left out.
  if (!nftTagSize_) emit nftTagSizeChanged();
  if (!radius_) emit radiusChanged();
  refresh();
}

void LiveAvatarItem::setShowUserInfoOnTap(bool v) {
  if (v == showUserInfoOnTap_) return;
  showUserInfoOnTap_ = v;
  emit showUserInfoOnTapChanged();
  refresh();
}

void LiveAvatarItem::setShowNftTag(bool v) {
  if (v == showNftTag_) return;
  showNftTag_ = v;
  emit showNftTagChanged();
  refresh();
}

void LiveAvatarItem::setNftTagSize(qreal v) {
  // Compares what callers saw, not what was stored. At size 48 the unset badge size reads 16;
  // setting 16 tells nothing but is still stored, so a later size of 60 keeps 16 instead of going
  // to 20.
  const qreal before = nftTagSize();
  nftTagSize_ = v;
  if (before == v) return;
  emit nftTagSizeChanged();
  refresh();
}

void LiveAvatarItem::resetNftTagSize() {
  const qreal before = nftTagSize();
  // Back to following the size: at size 48 a set value of 20 becomes 16 and is told, while a set
  // value of 16 changes nothing visible.
  nftTagSize_.reset();
  if (before == nftTagSize()) return;
  emit nftTagSizeChanged();
  refresh();
}

void LiveAvatarItem::setBackgroundColor(const QColor& v) {
  // Marked before the comparison, so setting the very colour the theme gave still stops later
  // theme changes from replacing it.
  backgroundSet_ = true;
  if (v == backgroundColor_) return;
  backgroundColor_ = v;
  emit backgroundColorChanged();
  refresh();
}

void LiveAvatarItem::setBorderWidth(qreal v) {
  if (v == borderWidth_) return;
  borderWidth_ = v;
  emit borderWidthChanged();
  refresh();
}

void LiveAvatarItem::setInnerBorder(bool v) {
  if (v == innerBorder_) return;
  innerBorder_ = v;
  emit innerBorderChanged();
  refresh();
}

// This rounds the user's own picture only: in refresh the circle stays at half the size, and a
// fixed picture has a radius of its own.
void LiveAvatarItem::setRadius(qreal v) {
  const qreal before = radius();
  radius_ = v;
  if (before == v) return;
  emit radiusChanged();
  refresh();
}

void LiveAvatarItem::resetRadius() {
  const qreal before = radius();
  radius_.reset();
  if (before == radius()) return;
  emit radiusChanged();
  refresh();
}

void LiveAvatarItem::classBegin() {
  QQuickItem::classBegin();
  live_.classBegin();
}

void LiveAvatarItem::componentComplete() {
  // The file's items: the circle, the picture and the profile opener (not an item).
  for (QQuickItem* child : childItems()) {
    // The picture is recognised by its type and the circle by its object name, so the name in the
    // QML file must stay in step with this one. An item not found stays null and refresh skips it.
    if (auto* image = qobject_cast<design::AppImage*>(child))
      image_ = image;
    else if (child->objectName() == QLatin1String("avatar"))
      circle_ = child;
  }
  opener_ = tapHandler(this);
  // The first state comes with the view's completion: the items are written once, below.
  live_.componentComplete();
  // Before the item completes: the colour is taken without a refresh, which comes below.
  rethemed();
  // From this call on isComponentComplete() is true; a refresh placed before it would return
  // without writing anything.
  QQuickItem::componentComplete();
  refresh();
}

// The id is read at the tap, so one connection serves the view through any change of user.
void LiveAvatarItem::openUserInfo() { UserInfoOpener::request(userId_, this); }

void LiveAvatarItem::refresh() {
  if (!isComponentComplete()) return;
  const bool isFixed = fixed(), isShown = shown();
  const qreal in = inset();
  if (opener_) {
    const bool opens = showUserInfoOnTap_ && !live_.reserved() && UserInfoOpener::opensFor(userId_);
    // The connection is made at the first user whose profile can open and then stays; later users
    // without a profile are handled by disabling the handler.
    if (opens) connectTap(opener_, openerConnected_, this, "openUserInfo()");
    write(opener_, "enabled", opens);
  }
  if (circle_) {
    // The circle shows for a loaded user even without a picture address, so it stands in for the
    // picture. Before the state loads, an ordinary user has neither fixed nor shown set and both
    // items stay hidden.
    circle_->setVisible(isShown);
    circle_->setSize(QSizeF(size_, size_));
    write(circle_, "radius", size_ / 2);
    write(circle_, "color", backgroundColor_);
  }
  if (image_) {
    image_->setVisible(isFixed || (isShown && !live_.url().isEmpty()));
    // File and address exclude each other: a fixed picture sets the file and empties the address,
    // a user's own picture does the reverse. Both are written each time so nothing of the previous
    // user remains.
    image_->setFile(isFixed ? identity::designAssetFile(live_.reserved() ? QStringLiteral("avatar-app.svg")
                                                                         : QStringLiteral("Default community.svg"))
                            : QString());
    image_->setUrl(isShown ? live_.address() : QString());
    image_->setCdnSize(isFixed ? QVariant() : QVariant(QVariantList{240, 240}));
    // With size 48 and a border of 2 the picture sits at 2, 2 and is 44 wide, leaving 2 on every
    // side for the ring. A fixed picture or an inner border has no inset and takes the full 48.
    image_->setPosition(QPointF(in, in));
    image_->setSize(QSizeF(size_ - 2 * in, size_ - 2 * in));
    image_->setRadius(isFixed ? (live_.reserved() ? 0 : size_ / 2) : radius());
  }
  placeDecor();
  // These are the five values whose properties notify through viewChanged, in the order of told_.
  // A further property on that signal has to join the tuple, or its change may go untold. The
  // signal comes last, when the items are already written.
  const auto now = std::make_tuple(isFixed, isShown, in, ring(), tag());
  if (now != told_) {
    told_ = now;
    emit viewChanged();
  }
}

void LiveAvatarItem::placeDecor() {
  const bool wanted = ring() || tag();
  if (!wanted && decor_) {
    drop(decor_);
    decor_ = nullptr;
    emit decorChanged();
    return;
  }
  if (wanted && !decor_) {
    QQmlEngine* engine = qmlEngine(this);
    // Nothing is recorded here, so the next refresh tries again.
    if (!engine) return;
    // The same six properties are given at creation and written on later refreshes below; the two
    // lists must stay in step.
    decor_ = make(shared(engine, kDecor), qmlContext(this), this,
                  {{QStringLiteral("size"), size_},
                   {QStringLiteral("borderWidth"), borderWidth_},
                   {QStringLiteral("ring"), ring()},
                   {QStringLiteral("ringColor"), backgroundColor_},
                   {QStringLiteral("tag"), tag()},
                   {QStringLiteral("tagSize"), nftTagSize()}});
    if (decor_) emit decorChanged();
    return;
  }
  if (decor_) {
    write(decor_, "size", size_);
    write(decor_, "borderWidth", borderWidth_);
    write(decor_, "ring", ring());
    write(decor_, "ringColor", backgroundColor_);
    write(decor_, "tag", tag());
    write(decor_, "tagSize", nftTagSize());
  }
}

// The name.

LiveNameItem::LiveNameItem(QQuickItem* parent) : QQuickItem(parent), live_(this) {
  connect(&live_, &LiveBase::changed, this, &LiveNameItem::refresh);
  // The community, channel, role colour, request and fallback properties are stored in live_
  // alone, so its signal is passed on as theirs.
  connect(&live_, &LiveNickname::keyChanged, this, &LiveNameItem::keysChanged);
  followTheme(this, [this] { rethemed(); }, [this](QQuickItem* parent) {
    if (parent && isComponentComplete()) rethemed();
  });
}

void LiveNameItem::rethemed() {
  design::followNearestTheme(theme_, this, &LiveNameItem::takeThemeColor);
  takeThemeColor();
}

void LiveNameItem::takeThemeColor() {
  // As with the avatar's background, a colour set by the caller is never replaced by the theme's.
  if (colorSet_ || !theme_.source) return;
  const QColor color = design::followedTokens(theme_.attached()).colors().text01();
  if (color == color_) return;
  color_ = color;
  emit colorChanged();
  refresh();
}

void LiveNameItem::setUserId(const QString& v) {
  if (v == userId_) return;
  userId_ = v;
  live_.setUserId(v);
  emit userIdChanged();
  refresh();
}

void LiveNameItem::setShowUserInfoOnTap(bool v) {
  if (v == showUserInfoOnTap_) return;
  showUserInfoOnTap_ = v;
  emit showUserInfoOnTapChanged();
  refresh();
}

void LiveNameItem::setShowBotTag(bool v) {
  if (v == showBotTag_) return;
  showBotTag_ = v;
  emit showBotTagChanged();
  refresh();
}

void LiveNameItem::setTagSpacing(qreal v) {
  if (v == tagSpacing_) return;
  tagSpacing_ = v;
  emit tagSpacingChanged();
  // Spacing only moves the tag and changes the total width, so placing the run again is enough.
  layout();
}

void LiveNameItem::setNameTransform(const QJSValue& v) {
  // Functions are equal here only when they are the same object; a new function with the same text
  // counts as a change.
  if (v.strictlyEquals(nameTransform_)) return;
  nameTransform_ = v;
  emit nameTransformChanged();
  // Needed when the first transform arrives after completion. Once the binding exists this call
  // returns at once, and the signal above makes the binding run again.
  bindTransform();
  refresh();
}

void LiveNameItem::setTransformedName(const QString& v) {
  // The transform's binding writes here, so a changed result reaches the view through this
  // refresh.
  if (v == transformedName_) return;
  transformedName_ = v;
  emit transformedNameChanged();
  refresh();
}

void LiveNameItem::setFont(const QFont& v) {
  // Comparing fonts ignores which attributes were set explicitly. The mask is checked as well,
  // because it decides what a font inherits when it is resolved against another.
  if (v == font_ && v.resolveMask() == font_.resolveMask()) return;
  font_ = v;
  emit fontChanged();
  refresh();
}

void LiveNameItem::setColor(const QColor& v) {
  colorSet_ = true;
  if (v == color_) return;
  color_ = v;
  emit colorChanged();
  refresh();
}

void LiveNameItem::setLeading(QQmlComponent* v) {
  if (v == leading_) return;
  leading_ = v;
  emit leadingChanged();
  refresh();
}

void LiveNameItem::setBuilder(QQmlComponent* v) {
  if (v == builder_) return;
  builder_ = v;
  emit builderChanged();
  refresh();
}

QString LiveNameItem::shownName() const {
  if (!live_.hasName()) return {};
  // A reserved user's name is shown untransformed, even when a transform is set.
  return hasTransform() && !live_.reserved() ? transformedName_ : live_.name();
}

QColor LiveNameItem::color() const {
  // The label's binding reads the colour before the view completes: the theme is found at that first read.
  if (!colorSet_ && !theme_.source && parentItem()) const_cast<LiveNameItem*>(this)->rethemed();
  return color_;
}

QColor LiveNameItem::shownColor() const {
  const QColor role = live_.roleColor();
  // A valid role colour wins over both the theme's colour and one set by the caller.
  return role.isValid() ? role : color();
}

void LiveNameItem::classBegin() {
  QQuickItem::classBegin();
  live_.classBegin();
}

void LiveNameItem::componentComplete() {
  for (QQuickItem* child : childItems()) {
    if (child->objectName() == QLatin1String("nickname")) {
      label_ = child;
      break;
    }
  }
  if (label_) {
    // The natural width moves the tag and sets the total width, and both heights enter the
    // centring, so a change in any of them places the run again.
    connect(label_, &QQuickItem::implicitWidthChanged, this, &LiveNameItem::layout);
    connect(label_, &QQuickItem::implicitHeightChanged, this, &LiveNameItem::layout);
    connect(label_, &QQuickItem::heightChanged, this, &LiveNameItem::layout);
    emit labelChanged();
  }
  opener_ = tapHandler(this);
  // The first state comes with the view's completion: the items are written once, below.
  live_.componentComplete();
  // The label may already have read color(), which finds the theme on the way; a second search
  // would be wasted.
  if (!theme_.source) rethemed();
  QQuickItem::componentComplete();
  // Has to follow the base call, since bindTransform refuses to run on an incomplete item.
  bindTransform();
  refresh();
}

// The run needs the name's natural width: asked for before the label completes, it comes with the label's first
// layout; asked for first after, the label lays its text out again.
void LiveNameItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  // The returned width is not used; asking for it is the whole purpose.
  if (change == ItemChildAddedChange && !isComponentComplete() && value.item->inherits("QQuickText"))
    value.item->implicitWidth();
}

void LiveNameItem::openUserInfo() { UserInfoOpener::request(userId_, this); }

// The transform may read other live values (a translation): a binding keeps its result, as the name's own
// binding would. Made only for a name with a transform.
void LiveNameItem::bindTransform() {
  // A return here or for want of a context leaves transformBound_ false, so a later call can still
  // make the binding. Once made, it is never made again, as it reads nameTransform itself and so
  // follows a replaced function.
  if (!isComponentComplete() || transformBound_ || !hasTransform()) return;
  QQmlContext* context = qmlContext(this);
  if (!context) return;
  transformBound_ = true;
  // The view is the scope object, so the bare names in the expression are its own properties.
  // Evaluating it once assigns the binding, which then lives on without the expression.
  QQmlExpression bind(context, this,
                      QStringLiteral("transformedName = Qt.binding(() => nameTransform ? String(nameTransform(live.name)) : \"\")"));
  bind.evaluate();
  if (bind.hasError()) qWarning("name transform: %s", qPrintable(bind.error().toString()));
}

void LiveNameItem::refresh() {
  if (!isComponentComplete() || refreshing_) return;
  // Making and writing the front and the tag can change sizes and call layout, and reading the
  // colour can find a theme and ask for a refresh. Both return while this is set, so half-written
  // states are not placed.
  refreshing_ = true;
  const bool hasName = live_.hasName();
  const QString name = shownName();
  const QColor color = shownColor();
  if (label_) {
    label_->setVisible(hasName && !builder_);
  }
  if (opener_) {
    const bool opens = showUserInfoOnTap_ && hasName && !live_.reserved() && !builder_ &&
                       UserInfoOpener::opensFor(userId_);
    if (opens) connectTap(opener_, openerConnected_, this, "openUserInfo()");
    write(opener_, "enabled", opens);
  }
  placeFront();
  placeTag();
  // Must be cleared before layout, which would otherwise return and leave the run unplaced.
  refreshing_ = false;
  layout();
  const auto now = std::make_tuple(name, color);
  if (now != told_) {
    told_ = now;
    emit viewChanged();
  }
}

void LiveNameItem::placeFront() {
  const bool hasName = live_.hasName();
  // Without a name there is nothing in front. A builder comes next and applies to a reserved user
  // too; the leading view is left out for a reserved user.
  QQmlComponent* wanted = !hasName ? nullptr : builder_ ? builder_.data() : live_.reserved() ? nullptr : leading_.data();
  // The view is kept while the same component is wanted, and made again when the component changes
  // or its item is gone.
  if (wanted != frontMadeBy_ || (wanted && !front_)) {
    drop(front_);
    front_ = nullptr;
    frontMadeBy_ = wanted;
    if (wanted) {
      // The context the component was declared in lets it see the ids and properties around it
      // there; the view's own context is the fallback.
      QQmlContext* context = wanted->creationContext() ? wanted->creationContext() : qmlContext(this);
      if (wanted == builder_) {
        // A builder receives the live name as it is, without the transform.
        front_ = make(wanted, context, this, {{QStringLiteral("name"), live_.name()}, {QStringLiteral("color"), shownColor()}});
        if (front_) {
          connect(front_, &QQuickItem::implicitWidthChanged, this, &LiveNameItem::layout);
          connect(front_, &QQuickItem::implicitHeightChanged, this, &LiveNameItem::layout);
        }
      } else {
        front_ = make(wanted, context, this);
        if (front_) {
          // A leading view counts with its actual size and a built one with its implicit size, so
          // each is watched for what layout reads.
          connect(front_, &QQuickItem::widthChanged, this, &LiveNameItem::layout);
          connect(front_, &QQuickItem::heightChanged, this, &LiveNameItem::layout);
        }
      }
    }
    emit frontChanged();
  }
  if (front_ && frontMadeBy_ == builder_) {
    // A built view is kept up to date by writes instead of being made again; a leading view gets
    // no values from here.
    write(front_, "name", live_.name());
    write(front_, "color", shownColor());
  }
}

void LiveNameItem::placeTag() {
  const bool hasName = live_.hasName();
  // A builder or a missing name means no tag. A reserved user gets kind 2 even with showBotTag
  // off; a bot gets kind 1 only with it on.
  const int kind = !hasName || builder_ ? 0 : live_.reserved() ? 2 : showBotTag_ && live_.isBot() ? 1 : 0;
  if (kind != tagKind_) {
    drop(tag_);
    tag_ = nullptr;
    tagKind_ = kind;
    if (QQmlEngine* engine = qmlEngine(this); kind != 0 && engine) {
      tag_ = make(shared(engine, kind == 1 ? kBotTag : kServiceTag), qmlContext(this), this);
      if (tag_) {
        connect(tag_, &QQuickItem::widthChanged, this, &LiveNameItem::layout);
        connect(tag_, &QQuickItem::heightChanged, this, &LiveNameItem::layout);
      }
    }
    emit tagChanged();
  }
  // Written on every refresh because the flag can change while the kind stays 1. The service's tag
  // is not given it.
  if (tag_ && tagKind_ == 1) write(tag_, "isOfficial", live_.isOfficial());
}

// The run placed by hand, not by a Row: the leading view, the name, the tag, each centred on the run's height.
void LiveNameItem::layout() {
  if (!isComponentComplete() || refreshing_) return;
  const bool hasName = live_.hasName();
  const bool built = builder_ && front_;
  const qreal frontWidth = !front_ ? 0 : built ? front_->implicitWidth() : front_->width();
  const qreal frontHeight = !front_ ? 0 : built ? front_->implicitHeight() : front_->height();
  const qreal labelWidth = label_ ? label_->implicitWidth() : 0;
  const qreal labelHeight = label_ ? label_->implicitHeight() : 0;
  const qreal tagHeight = tag_ ? tag_->height() : 0;
  // The tallest part sets the height: a name of 20, a tag of 16 and a leading view of 24 give 24,
  // and the parts are centred in that. A built view is left out, as its own height is used at the
  // end.
  const qreal runHeight = std::max({labelHeight, tagHeight, builder_ ? 0 : frontHeight});
  if (label_) {
    // The name starts right at the front's right edge, so a leading view has to include any gap in
    // its own width.
    label_->setX(frontWidth);
    label_->setY(identity::centred(runHeight, label_->height()));
  }
  if (front_ && !built) front_->setY(identity::centred(runHeight, front_->height()));
  qreal tagRight = 0;
  if (tag_) {
    // With a leading view of 20, a name of 60 and a spacing of 4 the tag starts at 84; if it is 30
    // wide, the run is 114 wide. A reserved user's tag keeps a gap of 4 whatever tagSpacing says.
    tag_->setX((label_ ? label_->x() : 0) + labelWidth + (live_.reserved() ? 4 : tagSpacing_));
    tag_->setY(identity::centred(runHeight, tag_->height()));
    tagRight = tag_->x() + tag_->width();
  }
  const qreal labelRight = (label_ ? label_->x() : 0) + labelWidth;
  // No name gives 0 by 0, so the view takes no room in a parent that goes by implicit size. With a
  // builder only the front's size counts.
  setImplicitSize(!hasName ? 0 : builder_ ? frontWidth : std::max(tagRight, labelRight),
                  !hasName ? 0 : builder_ ? frontHeight : runHeight);
}

}  // namespace korvella::components

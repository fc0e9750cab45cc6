/*
 * Answers questions about views for C++ callers and, through UiUtils, for QML. The free functions
 * do the work and return optionals or small structs; the UiUtils methods call them and repack the
 * results as QVariants and maps, where an empty optional becomes an invalid QVariant. The menu
 * anchor builds on the boundary and caret functions, which share the search for the enclosing
 * editor. The sweepers at the end are separate: they walk their descendants from the event loop
 * and let a subclass change each item.
 */
#include "app/extension/view_helpers.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QTextLayout>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <limits>

#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "router/src/router.h"

namespace korvella::extension {

std::optional<QRectF> calculateGlobalBoundary(const QQuickItem* item) {
  if (!item || !item->window() || item->width() <= 0 || item->height() <= 0) return std::nullopt;
  const QPointF topLeft = item->mapToScene(QPointF(0, 0));
  const QPointF bottomRight = item->mapToScene(QPointF(item->width(), item->height()));
  // A mirrored item maps its corners the other way round: (100, 0) and (0, 20) would give a width
  // of -100, which normalized() turns into a left edge of 0 and a width of 100.
  return QRectF(topLeft, bottomRight).normalized();
}

QQuickItem* enclosingEditable(QQuickItem* item) {
  for (; item; item = item->parentItem()) {
    const char* name = item->metaObject()->className();
    // inherits() follows the class chain, so a control derived from one of the two editors matches
    // as well as the plain editor. The walk begins at the item itself and ends with null above the
    // root.
    if (qstrcmp(name, "QQuickTextEdit") == 0 || qstrcmp(name, "QQuickTextInput") == 0 ||
        item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput"))
      return item;
  }
  return nullptr;
}

std::optional<QPointF> getCursorPosition(QQuickItem* focusItem) {
  QQuickItem* editor = enclosingEditable(focusItem);
  if (!editor) return std::nullopt;
  const int start = editor->property("selectionStart").toInt();
  const int end = editor->property("selectionEnd").toInt();
  const int cursor = editor->property("cursorPosition").toInt();
  if (start < 0 || end < 0 || cursor < 0) return std::nullopt;
  QRectF caret;
  // Called by name because the editor is held as a plain QQuickItem; both kinds of editor offer
  // this method. The rectangle is in the editor's own coordinates, hence the mapping to the scene.
  QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, caret), Q_ARG(int, cursor));
  return editor->mapToScene(caret.bottomRight());
}

MenuAnchor getEditableMenuAnchor(QQuickItem* focusItem) {
  MenuAnchor result;
  QQuickItem* editor = enclosingEditable(focusItem);
  const auto boundary = calculateGlobalBoundary(editor);
  const QPointF caret = getCursorPosition(focusItem).value_or(QPointF(0, 0));
  // The menu lines up with the field's left edge but sits at the caret's height: a field starting
  // at x = 40 with the caret corner at (130, 72) gives (40, 72). An editor without a size falls
  // back to the caret's x, and no editor at all gives (0, 0) with no size.
  result.anchor = QPointF(boundary ? boundary->left() : caret.x(), caret.y());
  if (boundary) result.size = boundary->size();
  return result;
}

bool checkTextOverflow(const QString& text, const QFont& font, double maxWidth) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine first = layout.createLine();
  if (!first.isValid()) {
    layout.endLayout();
    return false;
  }
  // The width must be set before the next line is asked for, since that line starts where this one
  // breaks. If a second line exists, the text does not fit in one.
  first.setLineWidth(maxWidth);
  const bool more = layout.createLine().isValid();
  layout.endLayout();
  return more;
}

std::optional<TextChannelRoute> matchTextChannel(const router::Router& router, const QString& location) {
  const auto resolved = router.resolve(location, {});
  if (resolved.failed || resolved.matches.empty()) return std::nullopt;
  const auto& last = resolved.matches.back();
  if (last.isError()) return std::nullopt;
  // This is the route's pattern, not the location itself: a location /dm/42 whose last match has
  // the pattern /dm/:channelId gives channelId 42. The literals below must therefore stay equal to
  // the route table's patterns, parameter names included.
  const QString& path = last.state.fullPath;
  const QString channelId = last.state.pathParameters.value(QStringLiteral("channelId"));
  if (path == QLatin1String("/dm/:channelId")) return routes::DirectMessageRoute{channelId};
  if (path == QLatin1String("/dm/group/:channelId")) return routes::GroupChatMessageRoute{channelId};
  if (path == QLatin1String("/channels/:communityId/:channelId")) {
    // This route also needs the community, so it is parsed from the whole state; a failed parse
    // falls through to no chat.
    auto parsed = routes::HomeChannelRoute::fromState(last.state);
    if (parsed.isOk()) return parsed.value();
  }
  return std::nullopt;
}

const FilterLayoutConfig& FilterLayoutConfig::landscape() {
  // Built on the first call, title text included; later calls return the same object.
  static const FilterLayoutConfig config = [] {
    FilterLayoutConfig c;
    c.panelWidth = 325;
    c.spaceBeforeButtons = 120;
    c.title = l10n::tr().selectFilterCriteria();
    c.paddingLeft = c.paddingRight = 20;
    c.paddingTop = c.paddingBottom = 16;
    return c;
  }();
  return config;
}

FilterLayoutConfig FilterLayoutConfig::portrait(double bottomInset) {
  FilterLayoutConfig c;
  c.paddingLeft = c.paddingRight = 16;
  // An inset of 20 gives 44 and one of 60 gives 60.
  c.paddingBottom = std::max(bottomInset, 44.0);
  return c;
}

QVariant UiUtils::calculateGlobalBoundary(QQuickItem* item) const {
  // The namespace is needed: inside the class the bare name means this method, which hides the
  // free function. The wrappers below do the same.
  const auto rect = extension::calculateGlobalBoundary(item);
  return rect ? QVariant(*rect) : QVariant();
}

QVariant UiUtils::getCursorPosition(QQuickItem* focusItem) const {
  const auto point = extension::getCursorPosition(focusItem);
  return point ? QVariant(*point) : QVariant();
}

QVariantMap UiUtils::getEditableMenuAnchor(QQuickItem* focusItem) const {
  const MenuAnchor anchor = extension::getEditableMenuAnchor(focusItem);
  return {{QStringLiteral("size"), anchor.size ? QVariant(*anchor.size) : QVariant()},
          {QStringLiteral("anchor"), anchor.anchor}};
}

bool UiUtils::checkTextOverflow(const QString& text, const QFont& font, double maxWidth) const {
  return extension::checkTextOverflow(text, font, maxWidth);
}

QVariant UiUtils::matchTextChannel(const QString& location) const {
  const router::Router* router = utils::rootRouter();
  if (!router) return {};
  const auto route = extension::matchTextChannel(*router, location);
  if (!route) return {};
  // The lambda is compiled once per route type, and if constexpr keeps r.communityId out of the
  // types that are not HomeChannelRoute. The map has a communityId only for that route.
  return std::visit(
      [](const auto& r) -> QVariant {
        using T = std::decay_t<decltype(r)>;
        QVariantMap map{{QStringLiteral("channelId"), r.channelId}};
        if constexpr (std::is_same_v<T, routes::DirectMessageRoute>)
          map[QStringLiteral("route")] = "DirectMessageRoute";
        if constexpr (std::is_same_v<T, routes::GroupChatMessageRoute>)
          map[QStringLiteral("route")] = "GroupChatMessageRoute";
        if constexpr (std::is_same_v<T, routes::HomeChannelRoute>) {
          map[QStringLiteral("route")] = "HomeChannelRoute";
          map[QStringLiteral("communityId")] = r.communityId;
        }
        return map;
      },
      *route);
}

QVariantMap UiUtils::masterDetail(double width, bool showDetail) const {
  const auto g = app::utils::layoutMasterDetail(width, showDetail);
  return {{QStringLiteral("narrow"), g.narrow},           {QStringLiteral("sideBySide"), g.sideBySide},
          {QStringLiteral("rowMinimum"), g.rowMinimum},   {QStringLiteral("rowWidth"), g.rowWidth},
          {QStringLiteral("listWidth"), g.listWidth},     {QStringLiteral("listContentWidth"), g.listContentWidth},
          {QStringLiteral("detailWidth"), g.detailWidth}, {QStringLiteral("overlayWidth"), g.overlayWidth},
          {QStringLiteral("hasOverlay"), g.hasOverlay}};
}

QVariantMap UiUtils::filterLayout(bool landscape, double bottomInset) const {
  // The inset has no effect in landscape.
  const FilterLayoutConfig c = landscape ? FilterLayoutConfig::landscape() : FilterLayoutConfig::portrait(bottomInset);
  return {{QStringLiteral("panelWidth"), c.panelWidth ? QVariant(*c.panelWidth) : QVariant()},
          {QStringLiteral("spaceBeforeButtons"), c.spaceBeforeButtons},
          {QStringLiteral("title"), c.title ? QVariant(*c.title) : QVariant()},
          {QStringLiteral("paddingLeft"), c.paddingLeft},
          {QStringLiteral("paddingRight"), c.paddingRight},
          {QStringLiteral("paddingTop"), c.paddingTop},
          {QStringLiteral("paddingBottom"), c.paddingBottom}};
}

ThumbnailSource attachmentThumbnail(const std::optional<QString>& contentType, const std::optional<QString>& localFile,
                                    const QString& address, const std::optional<QString>& localThumbnail,
                                    const QString& thumbnailAddress) {
  // A missing content type counts as not a video. For "video/mp4" both results come from the
  // thumbnail pair, so the local video file itself is never offered as a picture.
  const bool video = contentType && contentType->contains(QLatin1String("video"));
  ThumbnailSource result;
  result.localFile = video ? localThumbnail : localFile;
  // An empty path counts as no local file, so a caller testing the optional goes on to the
  // address.
  if (result.localFile && result.localFile->isEmpty()) result.localFile.reset();
  result.address = video ? thumbnailAddress : address;
  return result;
}

StrutStyle toStrutStyle(const QFont& font, std::optional<double> height) {
  StrutStyle s;
  // pixelSize() is -1 for a font set in points, and then the point size is used. A font of 16
  // pixels with a height of 1.5 gets lines of 24 pixels.
  s.fontSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
  s.height = height;
  s.lineHeightPixels = height ? s.fontSize * *height : QFontMetricsF(font).lineSpacing();
  return s;
}

QVariantMap UiUtils::thumbnailSource(const QVariantMap& attachment) const {
  auto text = [&](const char* key) -> std::optional<QString> {
    const QVariant v = attachment.value(QLatin1String(key));
    // A key that is absent and one that is null both count as none; for the two addresses that
    // becomes an empty text.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
  };
  const ThumbnailSource s =
      attachmentThumbnail(text("content_type"), text("local_file"), text("url").value_or(QString()),
                          text("local_thumbnail"), text("thumbnail").value_or(QString()));
  return {{QStringLiteral("localFile"), s.localFile ? QVariant(*s.localFile) : QVariant()},
          {QStringLiteral("address"), s.address}};
}

QVariantMap UiUtils::toStrutStyle(const QFont& font, double height) const {
  const StrutStyle s = extension::toStrutStyle(font, height > 0 ? std::optional<double>(height) : std::nullopt);
  return {{QStringLiteral("fontSize"), s.fontSize},
          {QStringLiteral("height"), s.height ? QVariant(*s.height) : QVariant()},
          {QStringLiteral("forceStrutHeight"), s.forceStrutHeight},
          {QStringLiteral("lineHeight"), s.lineHeightPixels}};
}

void UiUtils::hideKeyboard() const {
  if (auto* im = QGuiApplication::inputMethod()) im->hide();
}

DescendantSweeper::DescendantSweeper(QQuickItem* parent) : QQuickItem(parent) {}

void DescendantSweeper::componentComplete() {
  QQuickItem::componentComplete();
  // Children made while the component was being built are skipped by itemChange, so this first
  // sweep picks them up.
  scheduleSweep();
}

void DescendantSweeper::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  // Reports direct children only; deeper additions arrive through the childrenChanged connections
  // made in sweep().
  if (change == ItemChildAddedChange && isComponentComplete()) scheduleSweep();
}

// Many additions before the event loop runs again lead to one sweep, as the flag turns the repeats
// away. The queued call is bound to this object and is dropped if the object is destroyed first.
void DescendantSweeper::scheduleSweep() {
  if (scheduled_) return;
  scheduled_ = true;
  // Later: a child's own children and attached bars are made after it is added.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the sweep, so that an item added during it can schedule another one.
        scheduled_ = false;
        sweep(this);
      },
      Qt::QueuedConnection);
}

void DescendantSweeper::sweep(QQuickItem* item) {
  // Items already known are visited again on every sweep, so apply() must give the same result
  // when repeated.
  if (item != this) apply(item);
  // Stops a second connection to the same item. The QPointers turn null when their item is
  // destroyed, so a new item at an old address is not taken for a known one.
  const bool known = std::any_of(watched_.begin(), watched_.end(), [&](const auto& p) { return p == item; });
  if (!known) {
    watched_.append(item);
    if (item != this) connect(item, &QQuickItem::childrenChanged, this, &DescendantSweeper::scheduleSweep);
  }
  for (QQuickItem* child : item->childItems()) sweep(child);
}

// Runs on each sweep, so a policy changed in between is set back by the next one.
void ScrollbarDisabler::apply(QQuickItem* item) {
  // The controls' ScrollBar, whatever style draws it.
  if (item->inherits("QQuickScrollBar")) item->setProperty("policy", 1 /* ScrollBar.AlwaysOff */);
}

void TextSelectionDisabler::apply(QQuickItem* item) {
  if (item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput")) {
    item->setProperty("selectByMouse", false);
    // Turning mouse selection off leaves text that is already selected as it is, so that selection
    // is cleared here.
    QMetaObject::invokeMethod(item, "deselect");
  }
}

}  // namespace korvella::extension

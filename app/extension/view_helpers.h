// Geometry read from views (window rectangles, the caret, the menu anchor of a text field), one-line text
// overflow, the filter panel's layout and the chat a location shows; reachable from QML as `UiUtils`.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QVariant>
#include <QtGui/QFont>

#include <optional>
#include <variant>

#include "app/routes/generated/app_routes.h"
#include "app/utils/src/master_detail_layout.h"

#include <QtQuick/QQuickItem>

namespace korvella::router {
class Router;
}

namespace korvella::extension {

// The item's rectangle in window coordinates; none while it has no size or no window.
std::optional<QRectF> calculateGlobalBoundary(const QQuickItem* item);
// The text editor that holds `item` (the item itself or an ancestor): a TextEdit or TextInput.
QQuickItem* enclosingEditable(QQuickItem* item);
// The caret's bottom-right corner in window coordinates, or none (no editor, or no valid selection).
std::optional<QPointF> getCursorPosition(QQuickItem* focusItem);
struct MenuAnchor {
  std::optional<QSizeF> size;
  QPointF anchor;
};
MenuAnchor getEditableMenuAnchor(QQuickItem* focusItem);
// Whether `text` in `font` needs more than one line of `maxWidth`.
bool checkTextOverflow(const QString& text, const QFont& font, double maxWidth);

// The chat a location shows, when it shows one.
using TextChannelRoute =
    std::variant<routes::DirectMessageRoute, routes::GroupChatMessageRoute, routes::HomeChannelRoute>;
std::optional<TextChannelRoute> matchTextChannel(const router::Router& router, const QString& location);

// What an attachment's thumbnail shows: a video its poster, anything else itself; the local file wins.
struct ThumbnailSource {
  std::optional<QString> localFile;
  QString address;
};
ThumbnailSource attachmentThumbnail(const std::optional<QString>& contentType, const std::optional<QString>& localFile,
                                    const QString& address, const std::optional<QString>& localThumbnail,
                                    const QString& thumbnailAddress);

// A strut of the font's size and `height` times it, forced on every line.
struct StrutStyle {
  double fontSize = 0;
  std::optional<double> height;
  bool forceStrutHeight = true;
  // The fixed line height in pixels; the font's own line spacing without a height factor.
  double lineHeightPixels = 0;
};
StrutStyle toStrutStyle(const QFont& font, std::optional<double> height);

// Sweeps the items below it (those made later too) and changes what it finds: scroll bars turned off, text
// made unselectable.
class DescendantSweeper : public QQuickItem {
  Q_OBJECT
  QML_ANONYMOUS
 public:
  explicit DescendantSweeper(QQuickItem* parent = nullptr);

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  virtual void apply(QQuickItem*) {}

 private:
  void scheduleSweep();
  void sweep(QQuickItem* item);
  bool scheduled_ = false;
  QList<QPointer<QQuickItem>> watched_;
};

class ScrollbarDisabler : public DescendantSweeper {
  Q_OBJECT
  QML_NAMED_ELEMENT(DisableScrollbar)
 public:
  using DescendantSweeper::DescendantSweeper;

 protected:
  void apply(QQuickItem* item) override;
};

class TextSelectionDisabler : public DescendantSweeper {
  Q_OBJECT
  QML_NAMED_ELEMENT(WithTextSelectionDisabled)
 public:
  using DescendantSweeper::DescendantSweeper;

 protected:
  void apply(QQuickItem* item) override;
};

struct FilterLayoutConfig {
  std::optional<double> panelWidth;  // none: as wide as the screen
  double spaceBeforeButtons = 0;
  std::optional<QString> title;
  double paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  static const FilterLayoutConfig& landscape();
  // The bottom padding follows the root view's bottom inset, at least 44.
  static FilterLayoutConfig portrait(double bottomInset);
};

class UiUtils : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // A rect, or null.
  Q_INVOKABLE QVariant calculateGlobalBoundary(QQuickItem* item) const;
  Q_INVOKABLE QVariant getCursorPosition(QQuickItem* focusItem) const;
  // {size: size or null, anchor: point}
  Q_INVOKABLE QVariantMap getEditableMenuAnchor(QQuickItem* focusItem) const;
  Q_INVOKABLE bool checkTextOverflow(const QString& text, const QFont& font, double maxWidth) const;
  // {route, channelId, communityId} of the chat at `location` in the root router, or null.
  Q_INVOKABLE QVariant matchTextChannel(const QString& location) const;
  // The widths of the master-detail layout for `width` (see layoutMasterDetail).
  Q_INVOKABLE QVariantMap masterDetail(double width, bool showDetail) const;
  Q_INVOKABLE QVariantMap filterLayout(bool landscape, double bottomInset = 0) const;
  // Asks the input method to hide the keyboard.
  Q_INVOKABLE void hideKeyboard() const;
  // {localFile: text or null, address} of an attachment in its JSON form.
  Q_INVOKABLE QVariantMap thumbnailSource(const QVariantMap& attachment) const;
  // {fontSize, height, forceStrutHeight, lineHeight (pixels)}; a height of 0 or less counts as none.
  Q_INVOKABLE QVariantMap toStrutStyle(const QFont& font, double height = 0) const;
  // The tap group of text inputs: taps inside a region of it do not take a text field's focus away.
  Q_PROPERTY(QString textInputTapGroup READ textInputTapGroup CONSTANT FINAL)
  QString textInputTapGroup() const { return QStringLiteral("EditableText"); }
};

}  // namespace korvella::extension

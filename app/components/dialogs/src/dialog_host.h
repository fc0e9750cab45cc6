// Dialogs shown as routes of the root router: the C++ show functions, the
// pending result QML sees, and what the route screens ask of their route.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/QJSValue>

#include <qcoro/qcorotask.h>

#include "router/src/router.h"

#include <QtQuick/QQuickItem>

#include "kvl_design/src/components/button/pending.h"

namespace korvella::components {

// A C++ callback handed to a dialog button; the button waits for it.
class DialogAction : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DialogAction comes from C++")
 public:
  using Action = std::function<QCoro::Task<void>()>;
  explicit DialogAction(Action action, QObject* parent = nullptr) : QObject(parent), action_(std::move(action)) {}
  Q_INVOKABLE korvella::design::Pending* run();

 private:
  Action action_;
};

// A dialog's result as QML sees it: it completes once, with a value or none.
class DialogResult : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DialogResult comes from the show functions")
  Q_PROPERTY(bool done READ done NOTIFY finished FINAL)
  Q_PROPERTY(bool hasValue READ hasValue NOTIFY finished FINAL)
  Q_PROPERTY(QVariant value READ value NOTIFY finished FINAL)
 public:
  explicit DialogResult(std::shared_ptr<router::PendingPush> pending, QObject* parent = nullptr);
  bool done() const { return pending_ && pending_->isDone(); }
  bool hasValue() const { return done() && pending_->value().isValid() && !pending_->value().isNull(); }
  QVariant value() const { return hasValue() ? pending_->value() : QVariant(); }

 signals:
  void finished();

 private:
  std::shared_ptr<router::PendingPush> pending_;
};

// The settings of showDialogRoute: `dialog` holds the GeneralDialog settings (title, child, button, padding,
// buttonPadding, width, maxHeight, crossAxisAlignment, clipBehavior, dialogBgColor, showDialogClose); a C++
// child is {"childSource": url, "childProperties": map}. Without backDismissible the back action (Escape,
// popRoutes) leaves the dialog up; only its own content can close it.
struct DialogRouteOptions {
  QVariantMap dialog;
  bool barrierDismissible = true;
  bool hideWhenCovered = false;
  bool backDismissible = true;
};
// The key under which a dialog route's view carries backDismissible false.
inline constexpr const char* kBackDismissibleKey = "backDismissible";

// The standard dialog widths.
enum class DialogWidthType { small, larger, xLarge };
double dialogWidth(DialogWidthType type);

// Pushes the dialog route on `router` (else the root router) and completes with what it was closed with.
std::shared_ptr<router::PendingPush> pushDialogRoute(DialogRouteOptions options, router::Router* router = nullptr);
// True for a dialog route pushed without backDismissible: the back action stops at it.
bool holdsBack(const router::StackEntry& entry);
QCoro::Task<std::optional<QVariant>> showDialogRoute(DialogRouteOptions options, router::Router* router = nullptr);

struct ConfirmationOptions {
  std::optional<QString> okText;
  std::optional<QString> cancelText;
  bool showCancel = true;
  bool dangerous = false;
  bool barrierDismissible = true;
  DialogAction::Action onCancel;
};
// true for OK, false for cancel, none when dismissed otherwise.
QCoro::Task<std::optional<bool>> showConfirmationDialog(router::Router* router, DialogAction::Action onOk,
                                                        QString subtitle, QString title,
                                                        ConfirmationOptions options = {});

// The confirmation before a channel is deleted. OK starts `deleteAction` and closes at once, without
// waiting for the deletion.
QCoro::Task<void> showDeleteChannelDialog(router::Router* router, QString channelName,
                                          std::function<void()> deleteAction);
// Its subtitle: the name is outside text, shown as it stands.
QString deleteChannelSubtitle(const QString& channelName);

// What dialog and sheet screens reach from QML.
class DialogHost : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool mobileBrowser READ mobileBrowser CONSTANT FINAL)
 public:
  using QObject::QObject;

  bool mobileBrowser() const;

  // options: the GeneralDialog settings plus barrierDismissible, hideWhenCovered and backDismissible.
  Q_INVOKABLE korvella::components::DialogResult* showDialogRoute(const QJSValue& options);
  // options: onOk, subtitle, title, okText, cancelText, showCancel, dangerous, barrierDismissible, onCancel.
  Q_INVOKABLE korvella::components::DialogResult* showConfirmationDialog(const QJSValue& options);
  // The confirmation with the caller's content instead of a title block: child (a Component) or childSource and
  // childProperties, okText, onOk, barrierDismissible, cancelText, dangerous, showCancel.
  Q_INVOKABLE korvella::components::DialogResult* showConfirmationWithWidgetDialog(const QJSValue& options);
  // The warning card: okText, onOk (closes it itself), content, title, cancelText, showCancel.
  Q_INVOKABLE korvella::components::DialogResult* showConfirmationWithIconDialog(const QJSValue& options);
  // The delete prompt for a channel name; onDelete runs when confirmed.
  Q_INVOKABLE korvella::components::DialogResult* showDeleteChannelDialog(const QString& channelName,
                                                                          const QJSValue& onDelete);

  // The generic sheet, on the desktop the modal-sheet route's dialog: child (a Component), title,
  // backgroundColor, sheetOptions {leading, trailing, bottomBar (Components), bottomBarHeight, useMinHeight}.
  Q_INVOKABLE korvella::components::DialogResult* showSheet(const QJSValue& options);
  // The sheet content's minimum height: 0.6 of the screen less the title bar (its preferred height and the
  // 26 of the drag handle; none for a negative height), the bottom bar and the bottom safe area, at least 16.
  Q_INVOKABLE double sheetMinContentHeight(double screenHeight, double titleBarHeight, double bottomBarHeight,
                                           double bottomPadding) const;
  // The confirmation route with a script OK action: subtitle, title, dangerous, showCancel, barrierDismissible,
  // onOk.
  Q_INVOKABLE korvella::components::DialogResult* showConfirmationRoute(const QJSValue& options);
  // Closes up to `count` pages from the top; the last page stays, and so does a dialog the back action may not
  // close, with everything below it.
  Q_INVOKABLE int popRoutes(int count) const;

  // The route the item is shown in: {name, component, properties, fields, pageKey, covered (a page lies above
  // it)}; empty outside a route.
  Q_INVOKABLE QVariantMap routeOf(QQuickItem* item) const;
  // Closes the item's route with the result when it is still the top page; false otherwise.
  Q_INVOKABLE bool popRoute(QQuickItem* item, const QVariant& result = {}) const;

  // The subtitle as styled text: highlighted runs in `color`, every run escaped so markup shows literally.
  Q_INVOKABLE QString highlightedText(const QString& subtitle, const QColor& color) const;
  Q_INVOKABLE double dialogWidth(const QString& type) const;
  // Where the dashes of DashLine and DashedLine start along a width.
  Q_INVOKABLE QVariantList dashLineOffsets(double width) const;
  Q_INVOKABLE QVariantList dashedLineStarts(double width) const;
  // The event banner's picture: a local file wins, then the address, else the default banner.
  Q_INVOKABLE QVariantMap eventBanner(const QString& address, const QString& localFile) const;

 private:
  DialogResult* wrap(std::shared_ptr<router::PendingPush> pending);
};

}  // namespace korvella::components

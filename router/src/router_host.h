// The router as QML sees it: the page stack as a list model and the
// navigation operations.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include "router/src/router.h"

namespace korvella::router {

class PageStackModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    PageKeyRole = Qt::UserRole + 1,
    KindRole,
    RouteNameRole,
    LocationRole,
    FullPathRole,
    ParametersRole,  // "name: value" lines, for the placeholder page
    ScreenRole,      // the screen's QML address; empty when it is not built
    ScreenNameRole,
    IsErrorRole,
    ErrorTextRole,
    ErrorKindRole,
    InShellRole,
    BarrierDismissibleRole,
    BorderRadiusRole,
    TransparentRole,
    RemovePaddingRole,
    HideWhenCoveredRole,
    CoveredRole,          // any page lies above
    CoveredByOpaqueRole,  // a full page lies above: this one need not be drawn
    FrameRole,            // the dialog frame's settings as a map; empty without a frame
    LightThemeRole,
    FullscreenDialogRole,
    SheetRole,  // "compact", "fullsize" or empty
    SwipeDismissibleRole,
    LeavingRole,  // closed, still shown while it fades out
    // What the view derives from the roles above, worked out here once per change rather than by bindings in
    // every page the view makes.
    FormRole,         // how the page holds its screen: "plain", "dialog", "modalSheet", "sheet" or "swipeable"
    OpaqueRole,       // hides the pages below (not a dialog, a sheet or a transparent page)
    EntranceRole,     // 0 none, 1 slides in, 2 rises, 3 fades in; the bottom page has none
    CoversShellRole,  // an opaque page outside the shell that is drawn and not closed
  };
  // How long a closed fading page stays on top to fade out.
  static constexpr int kFadeOutMs = 300;

  explicit PageStackModel(Router& router, const QHash<QString, QUrl>& screens, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void sync();

 private:
  struct Row {
    QString pageKey;
    QString kind;
    QString routeName;
    QString location;
    QString fullPath;
    QString parameters;
    QUrl screen;
    QString screenName;
    bool isError = false;
    QString errorText;
    QString errorKind;
    bool inShell = false;
    DialogSettings dialog;
    bool covered = false;
    bool coveredByOpaque = false;
    QVariantMap frame;
    bool lightTheme = false;
    bool fullscreenDialog = false;
    QString sheet;
    bool swipeDismissible = true;
    bool leaving = false;
    QString form;
    bool opaque = false;
    int entrance = 0;
    bool coversShell = false;
    bool operator==(const Row&) const = default;
  };
  Row rowFor(const StackEntry& e) const;
  static void derive(Row& r, std::size_t position);
  void dropLeaving(const QString& pageKey);

  Router& router_;
  const QHash<QString, QUrl>& screens_;
  std::vector<Row> rows_;
};

class RouterHost : public QObject {
  Q_OBJECT
  Q_PROPERTY(QAbstractItemModel* pages READ pages CONSTANT)
  Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY currentLocationChanged)
  Q_PROPERTY(bool canPop READ canPop NOTIFY currentLocationChanged)
  // The built screen of the shell a page of the stack sits in; empty when none does or it is not built.
  Q_PROPERTY(QUrl shellScreen READ shellScreen NOTIFY currentLocationChanged)
 public:
  explicit RouterHost(Router& router, QObject* parent = nullptr);

  // Where a built screen lives; routes whose screen is not registered show the placeholder.
  void registerScreen(const QString& screenName, const QUrl& url);

  QAbstractItemModel* pages() { return &model_; }
  QString currentLocation() const { return router_.currentLocation(); }
  bool canPop() const { return router_.canPop(); }
  QUrl shellScreen() const;
  Router& router() { return router_; }
  // The registered QML file of a screen or frame; empty when none is registered.
  Q_INVOKABLE QUrl screenUrl(const QString& screenName) const { return screens_.value(screenName); }

  Q_INVOKABLE void go(const QString& location) { router_.go(location); }
  Q_INVOKABLE void push(const QString& location) { router_.pushLocation(location); }
  Q_INVOKABLE void pushReplacement(const QString& location) { router_.pushReplacement(location); }
  Q_INVOKABLE void replace(const QString& location) { router_.replace(location); }
  Q_INVOKABLE bool pop(const QVariant& result = {}) { return router_.pop(result); }
  // Closes the page of this key if it is on top (a barrier tap, a close button).
  Q_INVOKABLE bool popPage(const QString& pageKey, const QVariant& result = {});

  // The swipe-back page's decisions: how a released drag ends ("stays",
  // "pop", "durationMs"), and whether a drag may start at all.
  Q_INVOKABLE QVariantMap swipeRelease(double value, double velocity, bool isCurrent, bool isActive) const;
  Q_INVOKABLE bool swipeAllowed(bool isFirst, bool isFullscreenDialog, bool isFullyShown,
                                bool otherGestureRunning) const;

 signals:
  void currentLocationChanged();

 private:
  Router& router_;
  QHash<QString, QUrl> screens_;
  PageStackModel model_;
};

}  // namespace korvella::router

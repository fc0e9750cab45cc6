// The mini program opened as a page of the phone layout's navigation: the page's address and title, the bridge
// behind the page's web channel, the runtime it starts with and the events it is kept informed with.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include <map>
#include <memory>
#include <optional>

#include "app/pages/mini_program/mini_program_bridge.h"
#include "app/pages/mini_program/mini_program_downloads.h"
#include "app/pages/mini_program/mini_program_webview_page.h"

namespace korvella::mini_program {

// The route page's parameter lines ("name: value"), as the page reads them.
struct MiniProgramPageArguments {
  QString url, title, botId, channelId, communityId;
  static MiniProgramPageArguments fromLines(const QString& lines);
};

// Where the page's web channel delivers what the page posts.
class MiniProgramPageEndpoint : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE void receive(const QString& message) { emit messageReceived(message); }
 signals:
  void messageReceived(const QString& message);
};

class MiniProgramPageModel : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(MiniProgramPageModel)
  Q_PROPERTY(QString url READ url NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString botId READ botId NOTIFY changed)
  Q_PROPERTY(QString mode READ mode NOTIFY changed)
  Q_PROPERTY(bool canLoad READ canLoad NOTIFY changed)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  Q_PROPERTY(bool backButtonVisible READ backButtonVisible NOTIFY changed)
  Q_PROPERTY(QColor headerColor READ headerColor NOTIFY changed)
  Q_PROPERTY(bool hasHeaderColor READ hasHeaderColor NOTIFY changed)
  // The header's colour is dark enough for white text.
  Q_PROPERTY(bool headerDark READ headerDark NOTIFY changed)
  Q_PROPERTY(double frameHeight READ frameHeight NOTIFY changed)
  Q_PROPERTY(QVariant viewportHeight READ viewportHeight NOTIFY changed)
  // What the browser's web channel offers the page as "korvellaHost". The channel itself is the browser's: the
  // engine's libraries load with the first page shown, not at start.
  Q_PROPERTY(QObject* endpoint READ endpoint CONSTANT)
  // The address the browser shows now; what it posts counts only while that is the mini program's origin.
  Q_PROPERTY(QString pageUrl READ pageUrl WRITE setPageUrl NOTIFY changed)
 public:
  explicit MiniProgramPageModel(QObject* parent = nullptr);
  ~MiniProgramPageModel() override;

  // Either from the route's lines or, outside a route, directly; the page starts from what it was given.
  Q_INVOKABLE void setRouteParameters(const QString& lines);
  Q_INVOKABLE void open(const QString& url, const QString& title, const QString& botId = {},
                        const QString& channelId = {}, const QString& communityId = {});

  QString url() const { return args_.url; }
  QString title() const;
  QString botId() const { return args_.botId; }
  QString mode() const;
  bool canLoad() const;
  bool ready() const { return state_ && state_->ready(); }
  bool backButtonVisible() const { return hostState_.backButtonVisible(); }
  QColor headerColor() const { return hostState_.headerColor().value_or(QColor()); }
  bool hasHeaderColor() const { return hostState_.headerColor().has_value(); }
  bool headerDark() const { return hasHeaderColor() && headerColor().lightnessF() < 0.6; }
  double frameHeight() const { return state_ ? state_->frameHeight(metrics_.screenHeight) : 0; }
  QVariant viewportHeight() const;
  QObject* endpoint() const { return endpoint_; }
  // The origin whose page speaks for the mini program: the address it was opened with.
  QString origin() const { return origin_; }

  // The scripts every document of the page gets, in order: the post-message shim, the bridge, the runtime.
  Q_INVOKABLE QStringList documentScripts() const;
  // The page's screen (the window it shows in), its laid-out height and its theme.
  Q_INVOKABLE void setMetrics(QQuickItem* page, bool dark);
  // The surrounding sheet's visible rectangle height; ignored in full-screen mode.
  Q_INVOKABLE void setVisibleHeight(double height);
  Q_INVOKABLE void pageLoaded();
  QString pageUrl() const { return pageUrl_; }
  void setPageUrl(const QString& url);
  // A message the page posted through its web channel.
  void receive(const QString& message);
  // The result of a script the model asked the view to run.
  Q_INVOKABLE void scriptFinished(int id, const QVariant& result);
  // Back: the page's own handler, then its history, then closing.
  Q_INVOKABLE void back(bool canGoBack);
  Q_INVOKABLE void dispose();
  // Follows the visible height of the nearest item above `page` with this object name (the sheet the route put
  // the page in): its height less how far it is moved down. Nothing in full-screen mode or without one.
  Q_INVOKABLE void followSheet(QQuickItem* page, const QString& surfaceName);
  // Whether this process set the browser engine up before its application object; without it the page shows
  // the failed state rather than start an engine that cannot draw.
  Q_INVOKABLE static bool browserAvailable();

  const MiniProgramRuntimeEnvironment environment() const;

 signals:
  void changed();
  // The view runs `source` in its page; a non-negative id wants its result back through scriptFinished.
  void scriptRequested(int id, const QString& source);
  void goBackRequested();
  void closeRequested();
  void scriptResult(int id);

 private:
  void start();
  Q_SLOT void sheetMoved();
  QCoro::Task<> handleBridge(engine::ChannelValue payload);
  QCoro::Task<std::optional<QVariant>> evaluate(QString source);
  QCoro::Task<> emitEvent(QString name, std::optional<Json> payload);
  QCoro::Task<> runBack(bool canGoBack);
  MiniProgramHostOperations hostOperations();
  MiniProgramDownloadController& downloads();
  Json systemInfo() const;

  MiniProgramPageArguments args_;
  QString origin_, pageUrl_;
  MiniProgramHostState hostState_;
  std::unique_ptr<MiniProgramWebviewPageState> state_;
  std::unique_ptr<MiniProgramDownloadController> downloads_;
  MiniProgramScreenMetrics metrics_;
  QPointer<QQuickItem> surface_;
  QPointer<QObject> surfaceShift_;
  MiniProgramPageEndpoint* endpoint_ = nullptr;
  std::map<int, std::optional<QVariant>> results_;
  int serial_ = 0;
  bool disposed_ = false;
};

}  // namespace korvella::mini_program

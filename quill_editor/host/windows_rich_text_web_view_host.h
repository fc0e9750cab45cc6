// The browser surface of one editor load, on the embedded browser engine: a web view in the editor's own profile,
// the two page handlers "QvRichTextBridge" and "QvPointerGate" on a web channel, the navigation rule that keeps it
// on the page's loopback origin, no new windows, zoom fixed at 1, and scripts whose throws reach the caller.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>

#include <functional>
#include <memory>
#include <unordered_map>

#include <qcoro/qcorotask.h>

#include "quill_editor/controller/rich_text_transport.h"
#include "quill_editor/host/rich_text_browser.h"
#include "quill_editor/host/web_view_failure.h"

class QQmlEngine;
class QQmlWebChannel;
class QQuickWebEngineProfile;

namespace korvella::quill {

class WebChannelHandler;
struct PendingRichTextScript;

// Adds each load's secret to the requests for that load's loopback port, and to nothing else.
class LoadSecretInterceptor final : public QWebEngineUrlRequestInterceptor {
 public:
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
  void add(quint16 port, QByteArray secret) { secrets_.insert(port, std::move(secret)); }
  void remove(quint16 port) { secrets_.remove(port); }

 private:
  QHash<quint16, QByteArray> secrets_;
};

// The process's editor profile ("richtext_webview2" under the app data folder) and its interceptor.
QQuickWebEngineProfile* richTextProfile();
LoadSecretInterceptor* richTextLoadSecrets();

// The engine in this process, for the module that holds it and for tests.
RichTextBrowser& inProcessRichTextBrowser();

class WindowsRichTextWebViewHost final : public QObject, public RichTextWebViewSurfaceHost {
  Q_OBJECT
 public:
  WindowsRichTextWebViewHost(RichTextWebViewHostCallbacks callbacks, QQmlEngine& engine,
                             QQuickWebEngineProfile* profile = richTextProfile());
  ~WindowsRichTextWebViewHost() override;

  QQuickItem* surface() const override { return view_; }
  QCoro::Task<> loadUrl(QUrl url) override;
  QCoro::Task<> runJavaScript(QString script) override;
  QCoro::Task<> deliverProtocol(std::string text) override;
  QCoro::Task<> wakeEditingSession(bool keepTitle) override;
  void dispose() override;

  // Called by the view.
  Q_INVOKABLE bool allowNavigation(const QUrl& url, bool isMainFrame);
  Q_INVOKABLE void loadChanged(const QUrl& url, int status, const QString& error, int errorCode);
  Q_INVOKABLE void scriptFinished(int id, const QVariant& result);

 private:
  // Settles a script once; its waiter resumes from this host's event queue.
  void settle(const std::shared_ptr<PendingRichTextScript>& script, bool ok, QString error, bool disposed);

  RichTextWebViewHostCallbacks callbacks_;
  QPointer<QQuickItem> view_;
  std::unique_ptr<QQmlWebChannel> channel_;
  std::unique_ptr<WebChannelHandler> bridge_;
  std::unique_ptr<WebChannelHandler> gate_;
  QUrl allowedOrigin_;
  int scripts_ = 0;
  std::unordered_map<int, std::shared_ptr<PendingRichTextScript>> pending_;
};

}  // namespace korvella::quill

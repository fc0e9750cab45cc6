// The seam between the editor view and the browser engine: the surface one load shows and the part that makes
// such surfaces. The engine is the largest part of the program, so the app reaches it only through this seam,
// from a module it loads on the first editor opened.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "quill_editor/controller/rich_text_transport.h"
#include "quill_editor/host/web_view_failure.h"

class QQmlEngine;
class QQuickItem;

namespace korvella::quill {

struct RichTextWebViewHostCallbacks {
  std::function<void(const QUrl&)> onLoadStart;
  std::function<void(const QUrl&)> onLoadStop;
  std::function<void(const RichTextWebViewFailure&)> onFailure;
  std::function<void(const QString&)> onBridgeMessage;
  std::function<void()> onPointerGate;
  std::function<void(const QUrl&)> onNavigationHandOff;
};

// The browser surface of one load.
class RichTextWebViewSurfaceHost : public RichTextWebViewHost {
 public:
  // The view to place in the screen; none after dispose.
  virtual QQuickItem* surface() const = 0;
  virtual QCoro::Task<> loadUrl(QUrl url) = 0;
  // Fails with the page's error text when the script throws, and once the view is disposed.
  virtual QCoro::Task<> runJavaScript(QString script) = 0;
  virtual void dispose() = 0;
};

class RichTextBrowser {
 public:
  virtual ~RichTextBrowser() = default;
  // Throws RichTextWebViewHostCreationException when the view cannot be made.
  virtual std::shared_ptr<RichTextWebViewSurfaceHost> createHost(RichTextWebViewHostCallbacks callbacks,
                                                                 QQmlEngine& engine) = 0;
  // The secret the editor's loopback server asks of every request to its port; only the editor's profile adds it.
  virtual void addLoadSecret(quint16 port, QByteArray secret) = 0;
  virtual void removeLoadSecret(quint16 port) = 0;
};

// The module that holds the engine: its file beside the app library, its entry point and the seam's version.
inline constexpr int kRichTextBrowserVersion = 1;
inline constexpr const char* kRichTextBrowserModuleFile = "richtext_browser.so";
inline constexpr const char* kRichTextBrowserEntry = "korvella_rich_text_browser";
using RichTextBrowserEntry = RichTextBrowser* (*)(int version);

}  // namespace korvella::quill

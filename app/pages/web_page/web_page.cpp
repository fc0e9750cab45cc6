/*
 * Holds the state behind the web page's header and decides which addresses may load. Setters store
 * a value and emit the one change signal the properties share, so bindings reread the derived
 * ones, such as the leading button, with it. The stored address is the one the page was opened
 * with, and that is what gets copied.
 */
#include "app/pages/web_page/web_page.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include "app/components/format/src/format_widgets.h"

namespace korvella::web_page {

bool webPageCanLoad(const QString& url) {
  // Strict parsing rejects a malformed address instead of repairing it.
  const QUrl parsed(url, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() && (scheme == "http" || scheme == "https") && !parsed.host().isEmpty();
}

WebPageModel::WebPageModel(QObject* parent) : QObject(parent) {}

void WebPageModel::setRouteParameters(const QString& lines) {
  for (const QString& line : lines.split(QLatin1Char('\n'))) {
    // A later line with the same key wins, and a key that is absent leaves its earlier value.
    if (line.startsWith(QLatin1String("url: "))) webUrl_ = line.mid(5);
    if (line.startsWith(QLatin1String("title: "))) title_ = line.mid(7);
  }
  emit changed();
}

bool WebPageModel::browserAvailable() { return QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts); }

void WebPageModel::setWebUrl(const QString& url) {
  if (url == webUrl_) return;
  webUrl_ = url;
  emit changed();
}

void WebPageModel::setPageTitle(const QVariant& title) {
  title_ = title.isNull() || !title.isValid() ? std::nullopt : std::optional<QString>(title.toString());
  emit changed();
}

void WebPageModel::setCanGoBack(bool can) {
  if (can == canGoBack_) return;
  canGoBack_ = can;
  emit changed();
}

void WebPageModel::setLoadProgress(int progress) {
  if (progress == loadProgress_) return;
  loadProgress_ = progress;
  emit changed();
}

void WebPageModel::copyLink() const { components::CopyText::copy(webUrl_); }

}  // namespace korvella::web_page

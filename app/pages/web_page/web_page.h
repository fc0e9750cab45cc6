// An ordinary web page inside the application: back or close, its title and the more-actions sheet (reload,
// copy the link it was opened with). It has no bridge and no runtime.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace korvella::web_page {

// Only http and https addresses with a host are loaded; anything else shows the failed state.
bool webPageCanLoad(const QString& url);

class WebPageModel : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(WebPageModel)
  Q_PROPERTY(QString webUrl READ webUrl WRITE setWebUrl NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(bool canLoad READ canLoad NOTIFY changed)
  Q_PROPERTY(bool canGoBack READ canGoBack WRITE setCanGoBack NOTIFY changed)
  // "back" while the browser has history, else "close".
  Q_PROPERTY(QString leadingButton READ leadingButton NOTIFY changed)
  Q_PROPERTY(int loadProgress READ loadProgress WRITE setLoadProgress NOTIFY changed)
 public:
  explicit WebPageModel(QObject* parent = nullptr);

  // The route page's parameter lines ("name: value"); the page's own arguments "url" and "title" come last.
  Q_INVOKABLE void setRouteParameters(const QString& lines);
  QString webUrl() const { return webUrl_; }
  void setWebUrl(const QString& url);
  QString title() const { return title_.value_or(QString()); }
  // The title the page was opened with; a page without one keeps an empty title.
  Q_INVOKABLE void setPageTitle(const QVariant& title);
  bool canLoad() const { return webPageCanLoad(webUrl_); }
  bool canGoBack() const { return canGoBack_; }
  void setCanGoBack(bool can);
  QString leadingButton() const { return canGoBack_ ? QStringLiteral("back") : QStringLiteral("close"); }
  int loadProgress() const { return loadProgress_; }
  void setLoadProgress(int progress);

  // The address the page was opened with, whatever it shows now, then "Copied".
  Q_INVOKABLE void copyLink() const;
  // Whether this process set the browser engine up before its application object; without it the page shows
  // the failed state rather than start an engine that cannot draw.
  Q_INVOKABLE static bool browserAvailable();

 signals:
  void changed();

 private:
  QString webUrl_;
  std::optional<QString> title_;
  bool canGoBack_ = false;
  int loadProgress_ = 0;
};

}  // namespace korvella::web_page

// The desktop post dialog's one video: a cached player on the first attachment's address, started once it
// has loaded. When the dialog goes, a running player is paused first and only then let go.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace korvella::bl {
class CachedVideoPlayerController;
}

namespace korvella::circle {

class CircleWebVideo : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Set once; a later address is ignored (only the first video is ever played).
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged FINAL)
  // The design player for the view; null until it exists.
  Q_PROPERTY(QObject* player READ player NOTIFY playerChanged FINAL)
 public:
  explicit CircleWebVideo(QObject* parent = nullptr);
  ~CircleWebVideo() override;

  QString url() const { return url_; }
  void setUrl(const QString& url);
  QObject* player() const;

 signals:
  void urlChanged();
  void playerChanged();

 private:
  QString url_;
  QPointer<bl::CachedVideoPlayerController> controller_;
};

}  // namespace korvella::circle

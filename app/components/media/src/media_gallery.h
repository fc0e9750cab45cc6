// The desktop gallery of a message's pictures and videos: one media per page, panned and zoomed in the
// viewer, turned by quarter turns, saved, and left with "Locate to message".
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtCore/QVariantList>
#include <QtQuick/QQuickItem>

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/attachment.h"
#include "router/src/router.h"

namespace korvella::components {

// Gives the program's video wrapper the design package's player (done at start-up).
void installCachedVideoPlayer();

// The gallery's items: {url, file (an existing local file or ""), isVideo, thumbnail, width, height}; items
// that are neither a picture nor a video are left out.
QVariantList galleryMedia(const std::vector<models::AttachmentPtr>& attachments);

struct GalleryOptions {
  int index = 0;
  // Shows "Locate to message"; the gallery then completes with true when the user leaves by it.
  bool showLocate = false;
  // The backdrop is the light theme's quinary scrim whatever the theme (post galleries), not the dark one.
  bool lightScrim = false;
  // The conversation's media key (encrypted conversations): no edit, copy or download.
  QString base64Key;
  // The forward action for the item shown; none: no forward button.
  std::function<void(int index)> onForward;
  // The resize size of the low-quality copy the opener already loaded, shown while a picture loads; empty:
  // the loading indicator instead.
  QSizeF placeholderCdnSize;
};

class MediaGallery : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged FINAL)
 public:
  static MediaGallery* instance();
  static MediaGallery* create(QQmlEngine*, QJSEngine*);

  // Completes when the gallery is closed: true when it was left with "Locate to message".
  QCoro::Task<bool> show(QVariantList media, GalleryOptions options);
  bool shown() const { return !view_.isNull(); }
  QQuickItem* view() const { return view_; }

  // From the gallery's QML.
  Q_INVOKABLE void close(bool locate);
  Q_INVOKABLE void forward(int index);
  Q_INVOKABLE void save(const QVariantMap& media);
  // The item's cached picture onto the clipboard as a file.
  Q_INVOKABLE void copy(const QVariantMap& media);
  // Opens the image editor on the item.
  Q_INVOKABLE void edit(const QVariantMap& media);

 signals:
  void shownChanged();

 private:
  explicit MediaGallery(QObject* parent) : QObject(parent) {}
  // Forwards the item at an index as a message of the user's own.
  std::function<void(int)> forwardOf(const QVariantList& media);
  QCoro::Task<> openEditor(QVariantMap media);
  QPointer<QQuickItem> view_;
  std::shared_ptr<router::PendingPush> pending_;
  std::function<void(int)> onForward_;
  bool editOpening_ = false;  // the picture is being fetched for the editor
};

}  // namespace korvella::components

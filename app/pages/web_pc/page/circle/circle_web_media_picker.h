// The upload pane's way in for media: the file picker or files dropped on it. Both take only what the
// channel lets the user attach, read each file into an attachment, and pass on what the media rules accept
// (at most 9 images or 1 video, never mixed, nothing else), warning about the rest.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/attachment.h"

namespace korvella::circle {

// What `accepted` carries to the editor: the checked attachments, in the order given.
struct PickedMedia {
  std::vector<models::AttachmentPtr> list;
};

class CircleWebMediaPicker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The circle's channel: the right to attach files is that channel's.
  Q_PROPERTY(QString channelId MEMBER channelId_ NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
 public:
  explicit CircleWebMediaPicker(QObject* parent = nullptr);
  ~CircleWebMediaPicker() override;

  bool busy() const { return busy_; }
  Q_INVOKABLE void pick();
  // Dropped URLs; anything but a local file is left out.
  Q_INVOKABLE void drop(const QList<QUrl>& urls);

 signals:
  void channelIdChanged();
  void busyChanged();
  // A `PickedMedia`, never empty; for the editor, which reads it as it stands.
  void accepted(const QVariant& media);

 private:
  // Busy while `task` runs, failure or not.
  QCoro::Task<> run(QCoro::Task<> task, const char* what);
  QCoro::Task<> picking();
  QCoro::Task<> reading(QStringList paths);
  void handOver(std::vector<models::AttachmentPtr> list);
  void setBusy(bool busy);

  QString channelId_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::circle

Q_DECLARE_METATYPE(korvella::circle::PickedMedia)

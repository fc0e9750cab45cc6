#include "circle_web_media_picker.h"

#include <QtCore/QDebug>

#include "app/pages/circle/src/circle_detail_models.h"
#include "app/utils/post/file_picking.h"
#include "business_layer/src/extensions/content_extension.h"

namespace korvella::circle {

CircleWebMediaPicker::CircleWebMediaPicker(QObject* parent) : QObject(parent) {}
CircleWebMediaPicker::~CircleWebMediaPicker() { *alive_ = false; }

void CircleWebMediaPicker::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged();
}

void CircleWebMediaPicker::pick() {
  if (busy_) return;
  run(picking(), "web media pick: ");
}

QCoro::Task<> CircleWebMediaPicker::run(QCoro::Task<> task, const char* what) {
  const std::weak_ptr<bool> alive = alive_;
  setBusy(true);
  co_await circleDetached(std::move(task), what);
  // A file that cannot be read ends the attempt; the pane takes the next one.
  if (!alive.expired()) setBusy(false);
}

QCoro::Task<> CircleWebMediaPicker::picking() {
  const std::weak_ptr<bool> alive = alive_;
  // The picker asks for the attach right and the storage permission itself.
  auto [list, original] =
      co_await app::post::openMedia(channelId_.toStdString(), {}, app::post::PickFileType::media);
  (void)original;
  if (alive.expired()) co_return;
  handOver(std::move(list));
}

void CircleWebMediaPicker::drop(const QList<QUrl>& urls) {
  if (busy_) return;
  QStringList paths;
  for (const QUrl& url : urls)
    if (url.isLocalFile()) paths << url.toLocalFile();
  if (paths.isEmpty()) return;
  // A drop is an attachment like a pick: the same right applies.
  if (!app::post::checkCanAttachFiles(channelId_.toStdString())) return;
  run(reading(std::move(paths)), "web media drop: ");
}

QCoro::Task<> CircleWebMediaPicker::reading(QStringList paths) {
  const std::weak_ptr<bool> alive = alive_;
  std::vector<models::AttachmentPtr> list;
  // One after the other: each file is read in full.
  for (const QString& path : paths) {
    auto read = bl::attachment_ext::fromXFile(bl::PickedFile{path, {}, {}});
    list.push_back(co_await std::move(read));
    if (alive.expired()) co_return;
  }
  handOver(std::move(list));
}

void CircleWebMediaPicker::handOver(std::vector<models::AttachmentPtr> list) {
  if (list.empty()) return;
  auto checked = app::post::checkMedias(list);
  if (!checked || checked->empty()) return;
  emit accepted(QVariant::fromValue(PickedMedia{std::move(*checked)}));
}

}  // namespace korvella::circle

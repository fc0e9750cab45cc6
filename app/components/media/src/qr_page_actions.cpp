/*
 * Starts the QR page's scan and save coroutines from QML without waiting for them.
 */
#include "app/components/media/src/qr_page_actions.h"

#include "app/components/media/src/media_saver.h"
#include "app/utils/permissions/permissions.h"

namespace korvella::components {

namespace {
void runDetached(QCoro::Task<> task) {
  // The task is a parameter, not a capture, so the coroutine's frame owns it after this call
  // returns.
  [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task));
}
}  // namespace

void QrPageActions::scan() { runDetached(app::permissions::CameraPermissionMixin::checkCameraAndHandlePermission()); }

void QrPageActions::save(QQuickItem* code) {
  if (!code || !code->isVisible()) return;
  runDetached(ImageSaveUtils::savePhoto(std::nullopt, code));
}

}  // namespace korvella::components

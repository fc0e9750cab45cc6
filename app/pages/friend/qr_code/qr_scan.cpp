/*
 * Turns camera frames and picked pictures into QR code texts and acts on the first capture that
 * holds a code. A frame passes from the source's signal through onFrame to decode, which reads it
 * on a pool thread; the future watcher brings the result back to onDecoded and handleCapture on
 * the UI thread. A picked picture enters at decode and takes the same way from there. The handled
 * flag is set once and not cleared, so one controller acts on one capture; the shared alive flag
 * tells a resumed coroutine whether its controller still exists.
 */
#include "app/pages/friend/qr_code/qr_scan.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtMultimedia/QCamera>
#include <QtMultimedia/QMediaCaptureSession>
#include <QtMultimedia/QMediaDevices>
#include <QtMultimedia/QVideoFrame>
#include <QtMultimedia/QVideoSink>

#include <ZXing/ReadBarcode.h>

#include "app/components/dialogs/src/dialog_host.h"
#include "app/link_handler/link_handlers.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/image_cropping.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "extensions/src/detached_task.h"
#include "router/src/router.h"

namespace korvella::app::friends {

QrCapture decodeQrCodes(const QImage& image) {
  QrCapture capture;
  // A null picture, such as a file that could not be read as one, gives an empty capture, which
  // handleCapture ignores.
  if (image.isNull()) return capture;
  const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  // The view only points into grey's pixels, so grey must live until the read is over. The row
  // length is passed because QImage pads rows to four bytes: a picture 101 pixels wide has rows of
  // 104 bytes, and without it each row would be read from a shifted place.
  const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                              int(grey.bytesPerLine()));
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints)) {
    if (!result.isValid()) continue;
    const std::wstring text = result.text();
    if (text.empty())
      capture.push_back(std::nullopt);
    else
      capture.push_back(QString::fromStdWString(text));
  }
  return capture;
}

CameraFrameSource::CameraFrameSource(QObject* parent) : FrameSource(parent) {}
CameraFrameSource::~CameraFrameSource() = default;

bool CameraFrameSource::supported() const { return !QMediaDevices::videoInputs().isEmpty(); }

// The view's own sink wins; the private one serves while there is no view or the view has no such
// property.
QVideoSink* CameraFrameSource::sink() const {
  if (view_)
    if (auto* shown = view_->property("videoSink").value<QVideoSink*>()) return shown;
  return sink_.get();
}

void CameraFrameSource::setView(QObject* view) {
  view_ = view;
  // Before the first start there is no camera to rewire, so the view is only remembered and
  // ensureCamera picks it up later.
  if (camera_) ensureCamera();
}

// Builds the camera, session and private sink on the first call; later calls only move the frame
// connection when the sink to use has changed.
void CameraFrameSource::ensureCamera() {
  if (!camera_) {
    camera_ = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    session_ = std::make_unique<QMediaCaptureSession>();
    sink_ = std::make_unique<QVideoSink>();
    session_->setCamera(camera_.get());
  }
  // The shown picture's own sink when there is one, so the reader sees what the user sees.
  QVideoSink* target = sink();
  if (target == connected_) return;
  // The old sink must be let go first, or frames from both would reach the reader once a view
  // replaces the private sink.
  if (connected_) disconnect(connected_, nullptr, this, nullptr);
  connected_ = target;
  session_->setVideoSink(target);
  // The lambda keeps a copy of the frame, which shares its data, and leaves the costly toImage to
  // whoever calls the grab.
  connect(target, &QVideoSink::videoFrameChanged, this,
          [this](const QVideoFrame& frame) { emit this->frame([frame] { return frame.toImage(); }); });
}

void CameraFrameSource::start() {
  if (!supported()) return;
  ensureCamera();
  camera_->start();
}

void CameraFrameSource::stop() {
  if (camera_) camera_->stop();
}

QrScanPorts& qrScanPorts() {
  static QrScanPorts ports;
  return ports;
}

namespace {

// The route of the page with this key on the root stack, when it is an R.
template <class R>
std::optional<R> routeOfPage(const QString& key) {
  router::Router* router = ::korvella::utils::rootRouter();
  if (!router || key.isEmpty()) return std::nullopt;
  // The pointer form of any_cast gives null for a route of another type instead of throwing, so
  // such a page simply yields no route.
  for (const auto& entry : router->configuration())
    if (entry.pageKey == key)
      if (const auto* r = std::any_cast<R>(&entry.match.route)) return *r;
  return std::nullopt;
}

std::unique_ptr<FrameSource> newFrameSource() {
  if (qrScanPorts().frameSource) return qrScanPorts().frameSource();
  return std::make_unique<CameraFrameSource>();
}

}  // namespace

QrScanController::QrScanController(QObject* parent) : QrScanController(newFrameSource(), parent) {}

QrScanController::QrScanController(std::unique_ptr<FrameSource> source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
  connect(source_.get(), &FrameSource::frame, this, &QrScanController::onFrame);
  connect(&watcher_, &QFutureWatcherBase::finished, this, &QrScanController::onDecoded);
}

// The order matters: no new frames, then no more calls into onDecoded, then a wait for the read
// still running, so that nothing reaches the members while they are torn down.
QrScanController::~QrScanController() {
  *alive_ = false;
  source_->stop();
  watcher_.disconnect(this);
  watcher_.waitForFinished();
}

void QrScanController::setResultMode(bool on) {
  if (resultMode_ == on) return;
  resultMode_ = on;
  emit changed();
}

QString QrScanController::errorText() const {
  const auto& t = l10n::tr();
  if (errorCode_.isEmpty()) return {};
  if (errorCode_ == QLatin1String("permissionDenied")) return t.scanPermissionDenied();
  if (errorCode_ == QLatin1String("unsupported")) return t.scanUnsupported();
  // Any other code that is not empty ends here with the general text.
  return t.scanUnknownError();
}

void QrScanController::setView(QObject* view) {
  if (view_ == view) return;
  view_ = view;
  source_->setView(view);
  emit changed();
}

void QrScanController::setPageKey(const QString& key) {
  if (pageKey_ == key) return;
  pageKey_ = key;
  // When the key matches no scanner route, the mode set before stays as it is.
  if (const auto route = routeOfPage<routes::ScanQrCodeRoute>(key))
    resultMode_ = route->returnResultByRouteInsteadOfLinkHandler;
  emit changed();
}

void TextualQrCodeResult::setPageKey(const QString& key) {
  if (pageKey_ == key) return;
  pageKey_ = key;
  if (const auto route = routeOfPage<routes::TextualQrCodeResultRoute>(key)) content_ = route->content;
  emit changed();
}

void QrScanController::start() { runDetached(checkPermissionAndStart()); }

QCoro::Task<> QrScanController::checkPermissionAndStart() {
  using permissions::Permission;
  using permissions::PermissionStatus;
  const std::shared_ptr<bool> alive = alive_;
  auto& service = permissions::PermissionService::current();
  PermissionStatus status = co_await service.status(Permission::camera);
  // Only a status of denied leads to a request; any other status that is not granted goes straight
  // to the error below.
  if (status == PermissionStatus::denied) status = co_await service.request(Permission::camera);
  // The user may have left the page while the permission was being asked, so no member may be
  // touched before this check.
  if (!*alive) co_return;
  if (status != PermissionStatus::granted) co_return fail(QStringLiteral("permissionDenied"));
  if (!source_->supported()) co_return fail(QStringLiteral("unsupported"));
  source_->start();
  scanning_ = !handled_;
  emit changed();
}

void QrScanController::fail(const QString& code) {
  errorCode_ = code;
  scanning_ = false;
  emit changed();
}

void QrScanController::openSettings() { runDetached(permissions::PermissionService::current().openAppSettings()); }

void QrScanController::pause() {
  // The source is stopped even when no scan is running. A read already under way still finishes,
  // and its capture is acted upon, because handleCapture does not look at the scanning flag.
  source_->stop();
  if (!scanning_) return;
  scanning_ = false;
  emit changed();
}

void QrScanController::onFrame(const FrameGrab& grab) {
  // A frame that comes while the last one is still being read is dropped: the camera outruns the reader.
  if (handled_ || decoding_ || !scanning_) return;
  decode(grab);
}

void QrScanController::decode(FrameGrab grab) {
  decoding_ = true;
  // The grab is called inside the pool task, so converting the frame or loading the file happens
  // there too. The task holds no pointer to the controller.
  watcher_.setFuture(QtConcurrent::run([grab = std::move(grab)] { return decodeQrCodes(grab()); }));
}

void QrScanController::onDecoded() {
  decoding_ = false;
  handleCapture(watcher_.result());
}

void QrScanController::analyzeFile(const QString& path) {
  if (handled_) return;
  // The watcher follows one future at a time, so a frame's read is waited for before the picture's
  // replaces it. This blocks the UI thread for the rest of that one read.
  if (decoding_) watcher_.waitForFinished();
  // A picture is read even while the camera is paused; the watcher hands its capture over like a frame's. A
  // file that is no picture reads as a frame without a code.
  decode([path] { return QImage(path); });
}

void QrScanController::pickPhoto() {
  // The controller and the flag are parameters, not captures: a coroutine copies its parameters
  // into its frame, while captures would die with the temporary lambda at the first suspension.
  [](QrScanController* self, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    auto& ports = permissions::croppingPorts();
    if (ports.photoPermission && !(co_await ports.photoPermission())) co_return;
    if (!ports.pickImage) co_return;
    const std::optional<permissions::PickedFile> file = co_await ports.pickImage();
    if (!*alive) co_return;
    if (!file) {
      co_await permissions::SystemPermissionAction::showPermissionDialog(permissions::Permission::photos);
      co_return;
    }
    self->analyzeFile(file->path);
  }(this, alive_);
}

void QrScanController::handleCapture(const QrCapture& capture) {
  if (handled_ || capture.empty()) return;
  // Set before anything is emitted or opened, so a later capture is turned away at the top. With
  // two codes in a picture only the first counts, and if that one has no text the scan ends
  // without a result or a link.
  handled_ = true;
  scanning_ = false;
  source_->stop();
  emit changed();
  const std::optional<QString>& text = capture.front();
  if (!text || text->isEmpty()) return;
  if (resultMode_) {
    emit resultReady(*text);
    return;
  }
  runDetached(followLink(*text));
}

// Tries the test or host port first, then the login handler, then the general chain. It uses no
// member, so it may go on after the scanner page has closed.
QCoro::Task<> QrScanController::followLink(QString text) {
  if (qrScanPorts().handleLink) {
    co_await qrScanPorts().handleLink(text);
    co_return;
  }
  links::OpenPlatformLoginLinkHandler login;
  if (login.canHandle(text)) {
    co_await login.handle(nullptr, text, true);
    co_return;
  }
  opening::LinkHandler& chain = opening::LinkHandler::inApp();
  // One scan must not take the user to any site unasked: an outside address opens only once confirmed, and the
  // scanner stays.
  if (dynamic_cast<opening::FallbackLinkHandler*>(chain.findHandlerInChain(text))) {
    components::ConfirmationOptions options;
    options.okText = l10n::tr().scanOpenLink();
    const std::optional<bool> ok = co_await components::showConfirmationDialog(
        ::korvella::utils::rootRouter(), {}, text, l10n::tr().scanOpenLinkTitle(), std::move(options));
    // A dialog closed without an answer counts as a refusal.
    if (ok.value_or(false)) co_await chain.handle(nullptr, text, true);
    co_return;
  }
  co_await chain.handle(nullptr, text, true);
}

}  // namespace korvella::app::friends

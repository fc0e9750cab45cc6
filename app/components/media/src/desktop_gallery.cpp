/*
 * Keeps the state behind a paged picture and video viewer and computes the matrices that place,
 * zoom and recentre a picture in its window. The state object feeds the current item and window
 * size to the free geometry functions and writes their result to the transform controller, whose
 * change signal brings the scale back. Layout waits for the first non-empty window size; after
 * that a new list, start index or page recomputes the fit, the transform, the nearby videos and
 * the source. Measured sizes, full pictures and placeholders arrive through coroutines, which
 * check after waiting that the object still lives and their page is still current before changing
 * the display.
 */
#include "app/components/media/src/desktop_gallery.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QImageReader>

#include <cmath>

#include "app/components/media/src/common_gallery.h"
#include "app/components/media/src/media_saver.h"
#include "app/utils/src/downloads.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/storage/crypto_cache_manager.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "extensions/src/logger.h"

namespace korvella::components {

namespace gallery {

// A missing key reads as an invalid variant, so it becomes an empty string, false or zero rather
// than an error.
Item Item::from(const QVariantMap& map) {
  Item item;
  item.url = map.value(QStringLiteral("url")).toString();
  item.video = map.value(QStringLiteral("isVideo")).toBool();
  // Zero stands for "not stored".
  const double w = map.value(QStringLiteral("width")).toDouble();
  const double h = map.value(QStringLiteral("height")).toDouble();
  // Negative sizes are dropped along with zero, so an optional set here holds a positive number.
  if (w > 0) item.width = w;
  if (h > 0) item.height = h;
  item.filename = map.value(QStringLiteral("filename")).toString();
  return item;
}

// Takes the margin off both sides: a 1240 by 836 window leaves 1000 by 700. A window narrower than
// 240 gives a negative width, which the clamp in initialTransform turns into the smallest scale
// when fitting.
QSizeF viewportSize(QSizeF window) { return {window.width() - 2 * kMarginX, window.height() - 2 * kMarginY}; }

// One side larger than the viewport is enough: with 1000 by 700 available, an 800 by 900 picture
// is fitted and an 800 by 600 one keeps its real size. Videos and unknown sizes count as fitted.
bool computeFitToPage(const Item& item, QSizeF viewport) {
  if (item.video || !item.width || !item.height) return true;
  return *item.width > viewport.width() || *item.height > viewport.height();
}

// The translation sits in the last column, where zoomTransform and recenterTransform read it back.
QMatrix4x4 scaledAt(double scale, double tx, double ty) {
  QMatrix4x4 m;
  m(0, 0) = float(scale);
  m(1, 1) = float(scale);
  m(2, 2) = float(scale);
  m(0, 3) = float(tx);
  m(1, 3) = float(ty);
  return m;
}

std::optional<QMatrix4x4> initialTransform(const Item& item, QSizeF viewport, bool fitToPage) {
  if (item.video || !item.width || !item.height || *item.width <= 0 || *item.height <= 0) return std::nullopt;
  const double w = *item.width, h = *item.height, vw = viewport.width(), vh = viewport.height();
  // A 2000 by 1000 picture in a 1000 by 700 viewport gets min(0.5, 0.7) = 0.5, and the next line
  // places it at x = 0 + 120 and y = 100 + 68.
  const double s = fitToPage ? std::clamp(std::min(vw / w, vh / h), kMinScale, kMaxScale) : 1.0;
  return scaledAt(s, (vw - s * w) / 2 + kMarginX, (vh - s * h) / 2 + kMarginY);
}

QMatrix4x4 loadingTransform(QSizeF viewport) {
  return scaledAt(1, (viewport.width() - kLoadingSize) / 2 + kMarginX,
                  (viewport.height() - kLoadingSize) / 2 + kMarginY);
}

std::optional<QMatrix4x4> zoomTransform(const QMatrix4x4& m, double factor, QSizeF viewport) {
  const double s = design::viewer::matrixScale(m);
  // The scale is a divisor below, so a matrix without a positive one cannot be zoomed.
  if (s <= 0) return std::nullopt;
  const double next = std::clamp(factor * s, kMinScale, kMaxScale);
  if (std::abs(next - s) < 0.001) return std::nullopt;
  // The ratio comes from the clamped scale, not from the factor; otherwise the picture would drift
  // when a limit cuts the zoom short, as from 4.9 to 5.
  const double r = next / s;
  const double cx = viewport.width() / 2, cy = viewport.height() / 2;
  // Keeps the point at (cx, cy) still. With cx = 500, going from scale 0.5 to 0.6 gives r = 1.2
  // and moves x from 120 to -100 + 144 = 44.
  return scaledAt(next, cx * (1 - r) + r * double(m(0, 3)), cy * (1 - r) + r * double(m(1, 3)));
}

std::optional<QMatrix4x4> recenterTransform(const QMatrix4x4& m, const Item& item, QSizeF window) {
  const double s = design::viewer::matrixScale(m);
  if (!item.width || !item.height || *item.width <= 0 || *item.height <= 0 || s <= 0 || window.width() <= 0 ||
      window.height() <= 0)
    return std::nullopt;
  double tx = m(0, 3), ty = m(1, 3);
  const double w = s * *item.width, h = s * *item.height;
  // Measured against the whole window, so no margin is added: 800 pixels in a 1240 window start at
  // 220, the same place initialTransform gives. An axis that fills the window keeps its
  // translation, so panning there survives a resize.
  if (w < window.width()) tx = (window.width() - w) / 2;
  if (h < window.height()) ty = (window.height() - h) / 2;
  if (std::abs(tx - m(0, 3)) < 1e-6 && std::abs(ty - m(1, 3)) < 1e-6) return std::nullopt;
  return scaledAt(s, tx, ty);
}

// The order of the appends is the order on the toolbar. An encrypted picture that can be forwarded
// gives fit, rotate, forward; an unencrypted video that cannot gives only download.
QStringList toolbarActions(bool image, bool encrypted, bool canForward) {
  QStringList out;
  if (image) {
    out << QStringLiteral("fit") << QStringLiteral("rotate");
    if (!encrypted) out << QStringLiteral("edit");
  }
  if (canForward) out << QStringLiteral("forward");
  if (image && !encrypted) out << QStringLiteral("copy");
  if (!encrypted) out << QStringLiteral("download");
  return out;
}

QString proposedSaveName(const QString& filename, const QString& url) {
  QString name = filename.trimmed().isEmpty() ? QUrl(url).fileName() : filename;
  name = utils::safeFileName(name);
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  name.replace(QLatin1String(".."), QLatin1String("."));
  // A name that consisted only of dots has lost them all in the loop above and ends up here as
  // empty.
  return name.trimmed().isEmpty() ? QStringLiteral("download") : name;
}

}  // namespace gallery

namespace {
QCoro::Task<std::optional<QSize>> cachedImageSize(QString url) {
  const bl::FileInfo file = co_await bl::imageCacher().getSingleFile(url);
  // An unreadable or missing file gives an invalid size, which the next line reports as unknown.
  const QSize size = QImageReader(file.file).size();
  if (!size.isValid() || size.isEmpty()) co_return std::nullopt;
  co_return size;
}

// One probe serves all gallery states; it is created on first use, and setSizeProbe assigns
// through the returned reference.
DesktopGalleryState::SizeProbe& sizeProbe() {
  static DesktopGalleryState::SizeProbe probe = cachedImageSize;
  return probe;
}
}  // namespace

// An empty function restores the default probe.
void DesktopGalleryState::setSizeProbe(SizeProbe probe) { sizeProbe() = probe ? std::move(probe) : cachedImageSize; }

DesktopGalleryState::DesktopGalleryState(QObject* parent)
    : QObject(parent), transformer_(new design::KvlTransformationController(this)) {
  // Scale and percentage follow the controller's value, so changes made to it outside this class
  // are counted too.
  connect(transformer_, &design::KvlTransformationController::valueChanged, this,
          &DesktopGalleryState::onTransformChanged);
}

// The properties arrive in any order: the first page is settled once the items, the index and the window
// are all known, and again if the items or the index change.
void DesktopGalleryState::setMedias(const QVariantList& medias) {
  medias_ = medias;
  // Clamps the requested index, not the current one: index 3 set while the list is empty leaves
  // index_ at 0, and a list of five arriving later brings back 3.
  index_ = std::clamp(requestedIndex_, 0, std::max(0, int(medias_.size()) - 1));
  emit mediasChanged();
  settleFirstPage();
}

void DesktopGalleryState::setInitIndex(int index) {
  requestedIndex_ = index;
  index_ = std::clamp(index, 0, std::max(0, int(medias_.size()) - 1));
  settleFirstPage();
}

void DesktopGalleryState::settleFirstPage() {
  if (didInitTransform_) {
    quarterTurns_ = 0;
    // Set before pageChanged, so listeners read the new fit, and before the transform, which
    // depends on it.
    fitToPage_ = gallery::computeFitToPage(item(), viewport());
    emit pageChanged();
    applyInitialTransform();
    prefetchVideos();
    resolveSource();
  } else {
    emit pageChanged();
  }
}

DesktopGalleryState::~DesktopGalleryState() {
  for (auto& [index, video] : videos_)
    if (video) {
      // The wrappers are children of this object and the base destructor would delete them, so
      // each is detached first and left to startDispose.
      video->setParent(nullptr);
      video->startDispose();
    }
}

void DesktopGalleryState::setBase64Key(const QString& key) {
  key_ = key;
  // Two signals are needed: the key property is announced by mediasChanged, but the action list,
  // which depends on the key, by pageChanged.
  emit mediasChanged();
  emit pageChanged();
}

void DesktopGalleryState::setCanForward(bool f) {
  canForward_ = f;
  emit mediasChanged();
  emit pageChanged();
}

void DesktopGalleryState::setWindowSize(QSizeF size) {
  if (size == window_) return;
  window_ = size;
  emit windowSizeChanged();
  // An empty size is stored and announced but starts no layout; the first usable one does.
  if (window_.isEmpty()) return;
  if (!didInitTransform_) {
    // Must be set before the call, because settleFirstPage only announces the page while it is
    // false.
    didInitTransform_ = true;
    settleFirstPage();
    return;
  }
  // Later sizes keep the user's scale and at most centre the picture again.
  scheduleRecenterOnResize();
}

gallery::Item DesktopGalleryState::item() const {
  return index_ < medias_.size() ? gallery::Item::from(medias_[index_].toMap()) : gallery::Item{};
}

QVariantMap DesktopGalleryState::current() const {
  return index_ < medias_.size() ? medias_[index_].toMap() : QVariantMap{};
}

// The bounds test matters because item() returns a blank item for an empty list, and a blank item
// is not a video.
bool DesktopGalleryState::currentIsImage() const { return index_ < medias_.size() && !item().video; }

QString DesktopGalleryState::percentText() const {
  // The matrix holds floats: 0.705 may read as 0.70499998.
  return QString::number(std::lround(scale_ * 100 + 1e-4)) + QLatin1Char('%');
}

QString DesktopGalleryState::pageText() const {
  return QString::number(index_ + 1) + QLatin1Char('/') + QString::number(medias_.size());
}

QStringList DesktopGalleryState::actions() const {
  return gallery::toolbarActions(currentIsImage(), encrypted(), canForward_);
}

void DesktopGalleryState::navigateTo(int index) {
  // Asking for the current page again changes nothing, so its zoom and rotation stay.
  if (index < 0 || index >= medias_.size() || index == index_) return;
  index_ = index;
  quarterTurns_ = 0;
  fitToPage_ = gallery::computeFitToPage(item(), viewport());
  emit pageChanged();
  // applyInitialTransform sets no matrix for a video, so without this reset the previous page's
  // zoom would remain.
  transformer_->setValue(QMatrix4x4());
  applyInitialTransform();
  prefetchVideos();
  resolveSource();
}

// A picked local file is shown at once. A picture with only an address first gets an empty source,
// which takes the previous page's picture away while the placeholder and the full copy are fetched
// side by side.
void DesktopGalleryState::resolveSource() {
  const QVariantMap entry = current();
  const QString file = entry.value(QStringLiteral("file")).toString();
  const QString url = entry.value(QStringLiteral("url")).toString();
  const QUrl next = entry.value(QStringLiteral("isVideo")).toBool() ? QUrl()
                    : !file.isEmpty()                               ? QUrl::fromLocalFile(file)
                                                                    : QUrl();
  if (next != source_) {
    source_ = next;
    emit sourceChanged();
  }
  // Cleared before a new one is requested, so the previous page's copy does not show on this page.
  if (!placeholder_.isEmpty()) {
    placeholder_.clear();
    emit sourceChanged();
  }
  if (source_.isEmpty() && !url.isEmpty() && !entry.value(QStringLiteral("isVideo")).toBool()) {
    requestPlaceholder();
    (void)fetchSource(index_, url);
  }
}

void DesktopGalleryState::setPlaceholderSize(QSizeF size) {
  if (size == placeholderSize_) return;
  placeholderSize_ = size;
  // The opener's properties come in any order: a size given after the items still finds the current one.
  requestPlaceholder();
  emit sourceChanged();
}

void DesktopGalleryState::requestPlaceholder() {
  const QVariantMap entry = current();
  if (!source_.isEmpty() || entry.value(QStringLiteral("isVideo")).toBool()) return;
  const QString url = entry.value(QStringLiteral("url")).toString();
  const QString low = mobile_gallery::lowQualityAddress(url, placeholderSize_);
  if (!low.isEmpty()) (void)fetchPlaceholder(index_, low);
}

QCoro::Task<> DesktopGalleryState::fetchPlaceholder(int index, QString address) {
  // The gallery may be destroyed during the wait, so members are reached through this guarded
  // pointer afterwards.
  QPointer<DesktopGalleryState> self(this);
  const QString path = co_await gallery::cachedImageFile(address, key_);
  // Only while the full picture of the same page is still on its way.
  if (!self || index != self->index_ || path.isEmpty() || !self->source_.isEmpty()) co_return;
  self->placeholder_ = QUrl::fromLocalFile(path);
  emit self->sourceChanged();
}

// Failures are logged and become an empty path, so callers only test for that. The arguments are
// taken by value because they must outlive the suspension.
QCoro::Task<QString> gallery::cachedImageFile(QString url, QString key) {
  try {
    // One co_await per statement: GCC 12 mis-compiles co_await inside a conditional expression.
    bl::FileInfo file;
    if (key.isEmpty()) {
      file = co_await bl::imageCacher().getSingleFile(url);
    } else {
      file = co_await bl::CryptoCacheManager::forSecret(key)->getSingleFile(url);
    }
    co_return file.file;
  } catch (const std::exception& e) {
    log::debug(std::string("Gallery image fetch failed: ") + e.what());
  }
  co_return QString();
}

QCoro::Task<> DesktopGalleryState::fetchSource(int index, QString url) {
  QPointer<DesktopGalleryState> self(this);
  const QString path = co_await gallery::cachedImageFile(url, key_);
  // The null test comes first, so index_ is not read once the object is gone. A result for a page
  // already left is dropped; paging back requests it again.
  if (!self || index != index_ || path.isEmpty()) co_return;
  source_ = QUrl::fromLocalFile(path);
  emit sourceChanged();
}

QObject* DesktopGalleryState::videoController(int index) {
  // On page 4 only 3, 4 and 5 pass.
  if (index < 0 || index >= medias_.size() || std::abs(index - index_) > 1) return nullptr;
  const QVariantMap entry = medias_[index].toMap();
  if (!entry.value(QStringLiteral("isVideo")).toBool()) return nullptr;
  QPointer<bl::CachedVideoPlayerController>& slot = videos_[index];
  // The slot is null on first use and also after the wrapper was deleted elsewhere; both cases
  // create a new one.
  if (!slot) {
    const QString file = entry.value(QStringLiteral("file")).toString();
    slot = !file.isEmpty() ? bl::CachedVideoPlayerController::file(file, this)
                           : bl::CachedVideoPlayerController::networkUrl(
                                 QUrl(entry.value(QStringLiteral("url")).toString()),
                                 key_.isEmpty() ? std::nullopt : std::optional<QString>(key_), this);
  }
  return slot;
}

void DesktopGalleryState::prefetchVideos() {
  // The first and last page need no test here, since videoController rejects indexes outside the
  // list.
  for (int i = index_ - 1; i <= index_ + 1; ++i) videoController(i);
}

void DesktopGalleryState::zoom(double factor) {
  if (auto next = gallery::zoomTransform(transformer_->value(), factor, viewport())) transformer_->setValue(*next);
}

// Starts again from the initial transform, so any zoom and panning are given up.
void DesktopGalleryState::toggleFit() {
  fitToPage_ = !fitToPage_;
  emit pageChanged();
  applyInitialTransform();
}

void DesktopGalleryState::rotate() {
  // Only the count changes, running 0, 1, 2, 3, 0; the matrix keeps its zoom and position.
  quarterTurns_ = (quarterTurns_ + 1) % 4;
  emit pageChanged();
}

void DesktopGalleryState::applyInitialTransform() {
  const gallery::Item it = item();
  if (it.video || window_.isEmpty()) return;
  if (!it.width || !it.height) {
    if (sizeProbeUrls_.contains(it.url)) return;
    // Recorded before the probe starts, so another call during the wait, from toggleFit for
    // example, does not start a second one.
    sizeProbeUrls_.insert(it.url);
    (void)loadRealImageSizeAndReapplyTransform(index_);
    transformer_->setValue(gallery::loadingTransform(viewport()));
    return;
  }
  if (auto m = gallery::initialTransform(it, viewport(), fitToPage_)) transformer_->setValue(*m);
}

QCoro::Task<> DesktopGalleryState::loadRealImageSizeAndReapplyTransform(int index) {
  QPointer<DesktopGalleryState> self(this);
  // Read before the first suspension, while the current page is still the one being measured.
  const QString url = item().url;
  std::optional<QSize> size;
  try {
    size = co_await sizeProbe()(url);
  } catch (const std::exception& e) {
    log::debug(std::string("DesktopGallery size probe failed: ") + e.what());
  }
  // The list may have been replaced by a shorter one during the wait.
  if (!self || !size || index >= medias_.size()) co_return;
  QVariantMap entry = medias_[index].toMap();
  entry[QStringLiteral("width")] = double(size->width());
  entry[QStringLiteral("height")] = double(size->height());
  // Stored even when the user has paged on, so coming back needs no new measurement; only the
  // display steps below are skipped then.
  medias_[index] = entry;
  emit mediasChanged();
  if (index != index_) co_return;
  // The unknown size had counted as fitted. An 800 by 600 picture in a 1000 by 700 viewport now
  // switches to real size.
  fitToPage_ = gallery::computeFitToPage(item(), viewport());
  emit pageChanged();
  applyInitialTransform();
}

void DesktopGalleryState::onTransformChanged() {
  const double s = design::viewer::matrixScale(transformer_->value());
  // Panning changes the matrix but not the scale, so it ends here without a signal.
  if (s == scale_) return;
  scale_ = s;
  emit scaleChanged();
}

void DesktopGalleryState::scheduleRecenterOnResize() {
  if (!didInitTransform_ || !currentIsImage() || recenterScheduled_) return;
  recenterScheduled_ = true;
  // Runs once control returns to the event loop, so a burst of resizes leads to one recentring
  // with the latest size. With this object as context, the call is dropped if it is destroyed
  // first.
  QTimer::singleShot(0, this, [this] {
    recenterScheduled_ = false;
    if (!currentIsImage()) return;
    if (auto m = gallery::recenterTransform(transformer_->value(), item(), window_)) transformer_->setValue(*m);
  });
}

QCoro::Task<> DesktopGalleryState::download() {
  QPointer<DesktopGalleryState> self(this);
  // A copy of the item, so paging on while the dialog is open does not change what is saved.
  const gallery::Item it = item();
  if (it.url.isEmpty()) co_return;
  const std::optional<QString> path = co_await askSavePath(gallery::proposedSaveName(it.filename, it.url));
  if (!path) co_return;
  VideoDownloadManager* saver = VideoDownloadManager::instance();
  try {
    const bl::FileInfo file = co_await bl::imageCacher().getSingleFile(it.url);
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    if (QFile::exists(*path)) QFile::remove(*path);
    if (!QFile::copy(file.file, *path)) throw std::runtime_error("the copy could not be written");
    saver->toast(QStringLiteral("success"), l10n::tr().gallerySaved());
  } catch (const std::exception& e) {
    log::debug(std::string("DesktopGallery save error: ") + e.what());
    saver->toast(QStringLiteral("error"), l10n::tr().saveFailed());
  }
  (void)self;
}

}  // namespace korvella::components

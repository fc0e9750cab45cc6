// The process-wide runtime of the desktop meeting bridge. On first need it starts the loopback frame server and
// the meeting page (headless, or as an overlay for screen sharing) and keeps both for the rest of the process.
// It keeps one image holder per video tile on screen, starts and stops each tile's frame pump in the page, and
// decodes the page's JPEG frames off the UI thread into the holders. Only the latest image of a tile is held:
// a replaced image, and an image decoded for a tile nobody shows any more, are released at once.
//
// A failed start (page files missing, a page that does not load) is logged, torn down and raised to every caller
// that waited for it; the next call starts again from nothing.
#pragma once

#include <QtGui/QImage>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <coroutine>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "chime_bridge/src/runtime/chime_http_server.h"
#include "chime_bridge/views/chime_page_host.h"

namespace korvella::chime {

class ChimeDiagnostics;
class MethodChannelCoordinator;

// A tile's latest decoded frame; its watchers redraw on `imageChanged`. Frames are decoded no larger than the
// biggest view of the tile draws them (`streamSize` keeps the stream's own size).
class TileImageHolder : public QObject {
  Q_OBJECT
 public:
  const QImage& image() const { return image_; }
  QSize streamSize() const { return streamSize_; }
  void setImage(QImage image, QSize streamSize = {}) {
    image_ = std::move(image);
    streamSize_ = streamSize.isEmpty() ? image_.size() : streamSize;
    emit imageChanged();
  }
  void release() {
    image_ = QImage();
    streamSize_ = {};
  }
  // The size in device pixels a view draws the tile at; an empty size withdraws the view's wish.
  void setViewSize(const void* view, QSize size);
  // The smallest decoded size every view is served by; empty while no view has a size.
  QSize decodeSize() const;

 signals:
  void imageChanged();

 private:
  QImage image_;
  QSize streamSize_;
  std::map<const void*, QSize> viewSizes_;
};

// The decoded size of a `stream` frame for views needing `wanted`: the stream halved while both sides still
// cover `wanted` (at most to an eighth, which the JPEG decoder scales for free), the stream itself otherwise.
QSize jpegDecodeSize(QSize stream, QSize wanted);

class DesktopChimeRuntime : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFramesPerSecond = 24;

  // The program's runtime; its page host factory is set once the browser part is loaded.
  static DesktopChimeRuntime& instance();
  DesktopChimeRuntime(MethodChannelCoordinator& coordinator, ChimeDiagnostics& diagnostics,
                      ChimePageHostFactory pageHosts, ChimeHttpServer::AssetLoader assets = {});
  ~DesktopChimeRuntime() override;

  void setPageHostFactory(ChimePageHostFactory pageHosts) { pageHosts_ = std::move(pageHosts); }

  // Starts what is not started yet; concurrent callers share one start. Gives the overlay entry for
  // `headless` false, none otherwise.
  QCoro::Task<QObject*> initializeIfNeeded(bool headless = true);
  QCoro::Task<> disposeRuntime();
  void showOverlayWebView();
  void hideOverlayWebView();

  // One holder per tile, shared by every view of it; the pump runs while any view is registered.
  TileImageHolder* registerTile(std::int64_t tileId);
  void unregisterTile(std::int64_t tileId);
  void markWebViewLoaded() { pageLoaded_ = true; }

  bool isUp() const { return server_ && !starting_; }
  std::optional<quint16> port() const { return port_; }
  ChimeHttpServer* server() const { return server_.get(); }
  ChimePageHost* pageHost() const { return pageHost_.get(); }
  bool pageLoaded() const { return pageLoaded_; }
  std::vector<std::int64_t> tileIds() const;
  TileImageHolder* holder(std::int64_t tileId) const;

  // The frame server's callback: decodes off the UI thread and puts the image in the tile's holder.
  void onFrameReceived(std::int64_t tileId, QByteArray bytes);

  struct StartSignal;

 private:
  QCoro::Task<QObject*> initRuntime(bool headless);
  QCoro::Task<QObject*> upResult(bool headless);
  void startFramePump(std::int64_t tileId);
  void stopFramePump(std::int64_t tileId);
  QCoro::Task<> decode(std::int64_t tileId, QByteArray bytes);

  MethodChannelCoordinator& coordinator_;
  ChimeDiagnostics& diagnostics_;
  ChimePageHostFactory pageHosts_;
  ChimeHttpServer::AssetLoader assets_;
  std::unique_ptr<ChimeHttpServer> server_;
  std::optional<quint16> port_;
  std::unique_ptr<ChimePageHost> pageHost_;
  bool pageLoaded_ = false;
  // In the order the tiles were added.
  std::vector<std::pair<std::int64_t, std::unique_ptr<TileImageHolder>>> tileImages_;
  std::map<std::int64_t, int> tileUsers_;
  bool starting_ = false;
  std::shared_ptr<StartSignal> startSignal_;
};

// The program's entry points, over the instance.
QCoro::Task<QObject*> initDesktopEngine(bool headless = true);
void showDesktopWebView();
void hideDesktopWebView();

}  // namespace korvella::chime

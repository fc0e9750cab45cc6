// The embedded browser that runs the meeting page, as the desktop runtime sees it. The browser engine is made
// only behind this interface, so the runtime (and the program) never link it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QUrl>

#include <chrono>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::chime {

class ChimePageHost {
 public:
  // What the host needs of the runtime.
  struct Hooks {
    std::function<std::optional<QUrl>()> pageAddress;  // none until the frame server runs
    std::function<void()> loaded;                      // on every load of the page
    std::function<std::vector<std::int64_t>()> tileIds;
    std::function<void(std::int64_t)> startFramePump;
  };
  static constexpr std::chrono::milliseconds kLoadTimeout{10000};

  virtual ~ChimePageHost() = default;
  // Ends when the page has loaded; throws std::runtime_error when it does not load in time or reports an error,
  // after releasing the browser and clearing the coordinator's page controller.
  virtual QCoro::Task<> startHeadlessWebView() = 0;
  // The overlay entry (a visual item the call screens place over the window); made on the first call, without
  // waiting for the page.
  virtual QCoro::Task<QObject*> ensureOverlayWebView() = 0;
  virtual void showOverlayWebView() = 0;
  virtual void hideOverlayWebView() = 0;
  virtual QCoro::Task<> dispose() = 0;
};

using ChimePageHostFactory = std::function<std::unique_ptr<ChimePageHost>(ChimePageHost::Hooks)>;

}  // namespace korvella::chime

// One editor view over the real browser view, runtime loader and bridge, in a window of its own, with what its
// callbacks saw; and the runtime sources the view tests load.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "quill_editor/tests/editor_page.h"
#include "quill_editor/view/rich_text_web_view_state.h"
#include "tools/testing/await.h"

namespace korvella::quill::view_fixture {

using korvella::testing::await;
using testing::waitUntil;

inline RuntimeAssetSource packagedWithEmoji() {
  RuntimeAssetSource source = RuntimeAssetSource::packaged();
  source.readAsset = [](const QString&) { return testing::pngBytes(32, 32); };
  return source;
}

// A page that loads but never says it is ready.
inline RuntimeAssetSource silentPage() {
  RuntimeAssetSource source;
  source.runtimeKeys = [] { return QStringList{QStringLiteral("index.html"), QStringLiteral("runtime-version.json")}; };
  source.readRuntime = [](const QString& key) -> QByteArray {
    if (key == QLatin1String("index.html"))
      return "<!doctype html><html><head><title>Korvella Rich Text</title></head><body>quiet</body></html>";
    return "{\"version\":\"silent\"}";
  };
  source.readAsset = [](const QString&) { return QByteArray(); };
  return source;
}

// One editor view in a window of its own, with what its callbacks saw.
struct View {
  explicit View(RuntimeAssetSource assets = packagedWithEmoji(), std::shared_ptr<EditorTimers> timers = nullptr,
                RichTextWebViewHostFactory factory = {}, const QString& cache = {}) {
    window.resize(640, 420);
    holder = new QQuickItem(window.contentItem());
    holder->setSize(QSizeF(640, 420));
    profile.setUrlRequestInterceptor(richTextLoadSecrets());
    RichTextWebViewEnvironment env;
    env.engine = window.engine();
    env.browser = &inProcessRichTextBrowser();
    env.cacheFolder = cache.isEmpty() ? cacheDir.filePath(QStringLiteral("richtext_webview_runtime")) : cache;
    env.mediaFolder = mediaDir.filePath(QStringLiteral("richtext_media"));
    env.assets = std::move(assets);
    env.timers = std::move(timers);
    // Off the record: tests leave no browser data behind.
    env.hostFactory =
        factory
            ? std::move(factory)
            : RichTextWebViewHostFactory([this](RichTextWebViewHostCallbacks callbacks,
                                                QString) -> QCoro::Task<std::shared_ptr<RichTextWebViewSurfaceHost>> {
                co_return std::make_shared<WindowsRichTextWebViewHost>(std::move(callbacks), *window.engine(),
                                                                       &profile);
              });
    state = std::make_unique<RichTextWebViewState>(std::move(env));
    window.show();
  }
  ~View() {
    state.reset();
    // Let the generation's disposal run out before the window goes.
    waitUntil([] { return false; }, 50);
  }

  RichTextWebViewParams params() {
    RichTextWebViewParams p;
    p.onControllerReady = [this](RichTextEditorController&) { ++controllers; };
    p.onMediaRegistryReady = [this](MediaResourceRegistry&) { ++registries; };
    p.onReady = [this] { ++readies; };
    p.onError = [this](const QString& e) { errors << e; };
    p.onFailure = [this](const RichTextWebViewFailure& f) { failures.push_back(f); };
    p.placeholder = QStringLiteral("Enter the text...");
    p.titlePlaceholder = QStringLiteral("Enter a title");
    return p;
  }
  void start(bool dark = false, bool placed = true) {
    if (placed) state->setSurfaceHolder(holder);
    state->start(params(), dark);
  }
  bool becomesReady(int ms = 30000) {
    return waitUntil([&] { return state->lifecycle() == RichTextWebViewLifecycle::ready; }, ms);
  }
  // Whether the check stops throwing in the page within ten seconds.
  bool pageHolds(const QString& script) {
    return waitUntil(
        [&] {
          try {
            await(state->host()->runJavaScript(script));
            return true;
          } catch (const std::exception&) {
            return false;
          }
        },
        10000);
  }
  // Fails the test with the page's own text when the check throws in the page.
  void pageCheck(const QString& script) {
    EXPECT_NO_THROW(await(state->host()->runJavaScript(script))) << script.toStdString();
  }

  QTemporaryDir cacheDir, mediaDir;
  QQuickView window;
  QQuickItem* holder = nullptr;
  QQuickWebEngineProfile profile;  // off the record
  std::unique_ptr<RichTextWebViewState> state;
  int controllers = 0, registries = 0, readies = 0;
  QStringList errors;
  std::vector<RichTextWebViewFailure> failures;
};

}  // namespace korvella::quill::view_fixture

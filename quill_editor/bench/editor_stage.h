// What the editor benchmarks share: a window with a holder for the editor's surface, the environment that opens
// the editor there, and the bare baseline of a browser view loading a page to its end.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <memory>

#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "quill_editor/tests/editor_page.h"
#include "quill_editor/view/rich_text_web_view_state.h"

namespace korvella::quill::bench {

struct EditorStage {
  EditorStage() {
    window.resize(640, 420);
    holder = new QQuickItem(window.contentItem());
    holder->setSize(QSizeF(640, 420));
    // On disk like the client's own profile: an off-the-record profile keeps no compiled scripts.
    profile.setStorageName(QStringLiteral("editor_bench"));
    profile.setPersistentStoragePath(storage.path());
    profile.setCachePath(storage.filePath(QStringLiteral("cache")));
    profile.setOffTheRecord(false);
    profile.setUrlRequestInterceptor(richTextLoadSecrets());
    window.show();
    window.requestActivate();
  }
  QTemporaryDir storage;
  QQuickView window;
  QQuickItem* holder = nullptr;
  QQuickWebEngineProfile profile;
  QTemporaryDir media;
};

// What an editor view on the stage is made with, its runtime cached in `cache`.
inline RichTextWebViewEnvironment editorEnvironment(EditorStage& stage, const QString& cache) {
  RichTextWebViewEnvironment env;
  env.engine = stage.window.engine();
  env.browser = &inProcessRichTextBrowser();
  env.hostFactory = [&stage](RichTextWebViewHostCallbacks callbacks,
                             QString) -> QCoro::Task<std::shared_ptr<RichTextWebViewSurfaceHost>> {
    co_return std::make_shared<WindowsRichTextWebViewHost>(std::move(callbacks), *stage.window.engine(),
                                                           &stage.profile);
  };
  env.cacheFolder = cache;
  env.mediaFolder = stage.media.filePath(QStringLiteral("richtext_media"));
  return env;
}

// An editor view on the stage's surface holder, its runtime cached in `cache`.
inline std::unique_ptr<RichTextWebViewState> makeEditorView(EditorStage& stage, const QString& cache) {
  auto view = std::make_unique<RichTextWebViewState>(editorEnvironment(stage, cache));
  view->setSurfaceHolder(stage.holder);
  return view;
}

// One bare browser view loading `page` to its end, then closed; false when it never loaded.
inline bool openBareWebView(EditorStage& stage, const QUrl& page) {
  QQmlComponent component(stage.window.engine());
  component.setData("import QtQuick\nimport QtWebEngine\nWebEngineView { anchors.fill: parent }", QUrl());
  auto* view = qobject_cast<QQuickItem*>(component.create());
  if (!view) return false;
  view->setProperty("profile", QVariant::fromValue(&stage.profile));
  view->setParentItem(stage.holder);
  view->setProperty("url", page);
  const bool loaded = korvella::quill::testing::waitUntil(
      [&] { return !view->property("loading").toBool() && view->property("loadProgress").toInt() == 100; }, 30000);
  delete view;
  korvella::quill::testing::waitUntil([] { return false; }, 20);  // the disposal's last steps
  return loaded;
}

// A static page with one editable block, written into `dir`.
inline QUrl staticEditablePage(const QTemporaryDir& dir, const QByteArray& html) {
  const QString path = dir.filePath(QStringLiteral("static.html"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(html);
  return QUrl::fromLocalFile(path);
}

}  // namespace korvella::quill::bench

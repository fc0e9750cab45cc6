// The composer's button to a focused editor with a warm cache: the editor view started, ready, asked for focus and
// reporting it, beside the bare baseline of a browser view loading a static editable page to its end.
#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <memory>

#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "quill_editor/runtime/runtime_assets.h"
#include "quill_editor/tests/editor_page.h"
#include "quill_editor/view/rich_text_web_view_state.h"
#include "quill_editor/bench/editor_stage.h"

namespace {

using namespace korvella::quill;

// The editor's runtime stays cached between openings, as in a running client.
struct FocusStage : bench::EditorStage {
  QTemporaryDir cache;
};

// One editor opened until its body reports the focus, then closed; false when it never got there.
bool openToFocusedEditor(FocusStage& stage) {
  auto view = bench::makeEditorView(stage, stage.cache.filePath(QStringLiteral("richtext_webview_runtime")));
  view->start({}, false);
  bool focused = false;
  if (korvella::quill::testing::waitUntil(
          [&] { return view->lifecycle() == RichTextWebViewLifecycle::ready && view->controller(); }, 30000)) {
    RichTextEditorController& controller = *view->controller();
    auto subscription = controller.onEvent().listen([&focused](const std::shared_ptr<const ProtocolEvent>& e) {
      if (dynamic_cast<const FocusEvent*>(e.get())) focused = true;
    });
    // The button hands the keyboard to the editor's surface, then asks its body for the caret.
    for (QQuickItem* surface : stage.holder->childItems()) surface->forceActiveFocus();
    auto asked = controller.focus();
    focused = korvella::quill::testing::waitUntil([&] { return focused && asked.isReady(); }, 30000);
    subscription.cancel();
  }
  view.reset();
  korvella::quill::testing::waitUntil([] { return false; }, 20);  // the disposal's last steps
  return focused;
}

void BM_ButtonToFocusedEditorWarm(benchmark::State& state) {
  FocusStage stage;
  if (!openToFocusedEditor(stage)) return state.SkipWithError("the editor never took the focus");
  for (auto _ : state) {
    if (!openToFocusedEditor(stage)) return state.SkipWithError("the editor never took the focus");
  }
}
BENCHMARK(BM_ButtonToFocusedEditorWarm)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareEditablePageToLoaded(benchmark::State& state) {
  FocusStage stage;
  const QUrl page = bench::staticEditablePage(
      stage.media, "<!doctype html><html><body><div contenteditable autofocus>Text</div></body></html>");
  if (page.isEmpty()) return state.SkipWithError("no page file");
  if (!bench::openBareWebView(stage, page)) return state.SkipWithError("the static page never loaded");
  for (auto _ : state) {
    if (!bench::openBareWebView(stage, page)) return state.SkipWithError("the static page never loaded");
  }
}
BENCHMARK(BM_BareEditablePageToLoaded)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  ensureRuntimeAssets();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

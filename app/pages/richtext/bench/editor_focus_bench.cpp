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

#include "quill_editor/bench/editor_stage.h"
#include "quill_editor/controller/rich_text_editor_controller.h"
#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "quill_editor/runtime/runtime_assets.h"
#include "quill_editor/tests/editor_page.h"
#include "quill_editor/view/rich_text_web_view_spare.h"
#include "quill_editor/view/rich_text_web_view_state.h"

namespace {

using namespace korvella::quill;

// The editor's runtime stays cached between openings, as in a running client.
struct FocusStage : bench::EditorStage {
  QTemporaryDir cache;
};

// The button's work on a started view: wait for its page, hand the keyboard to its surface, ask its body for the
// caret until the body reports it; then the view is closed. False when it never got there.
bool focusAndClose(FocusStage& stage, std::unique_ptr<RichTextWebViewState> view) {
  bool focused = false;
  if (korvella::quill::testing::waitUntil(
          [&] { return view->lifecycle() == RichTextWebViewLifecycle::ready && view->controller(); }, 30000)) {
    RichTextEditorController& controller = *view->controller();
    auto subscription = controller.onEvent().listen([&focused](const std::shared_ptr<const ProtocolEvent>& e) {
      if (dynamic_cast<const FocusEvent*>(e.get())) focused = true;
    });
    for (QQuickItem* surface : stage.holder->childItems()) surface->forceActiveFocus();
    auto asked = controller.focus();
    focused = korvella::quill::testing::waitUntil([&] { return focused && asked.isReady(); }, 30000);
    subscription.cancel();
  }
  view.reset();
  korvella::quill::testing::waitUntil([] { return false; }, 20);  // the disposal's last steps
  return focused;
}

QString cacheOf(FocusStage& stage) { return stage.cache.filePath(QStringLiteral("richtext_webview_runtime")); }

// One editor loaded from the start until its body reports the focus, then closed.
bool openToFocusedEditor(FocusStage& stage) {
  auto view = bench::makeEditorView(stage, cacheOf(stage));
  view->start({}, false);
  return focusAndClose(stage, std::move(view));
}

void BM_ButtonToFocusedEditorWarm(benchmark::State& state) {
  FocusStage stage;
  if (!openToFocusedEditor(stage)) return state.SkipWithError("the editor never took the focus");
  for (auto _ : state) {
    if (!openToFocusedEditor(stage)) return state.SkipWithError("the editor never took the focus");
  }
}
BENCHMARK(BM_ButtonToFocusedEditorWarm)->Unit(benchmark::kMillisecond)->Iterations(10);

// As the composer opens after its first time: the spare page a closed composer left loading is ready (untimed, as
// a user does not reopen within the load's time), the button takes it, places its surface and focuses it.
void BM_ButtonToFocusedEditorFromSpare(benchmark::State& state) {
  FocusStage stage;
  RichTextWebViewSpare& spare = RichTextWebViewSpare::instance();
  const QString key = QStringLiteral("bench");
  for (auto _ : state) {
    state.PauseTiming();
    spare.prepare(&stage.window, key, bench::editorEnvironment(stage, cacheOf(stage)), {}, false);
    if (!korvella::quill::testing::waitUntil([&] { return spare.ready(&stage.window, key); }, 30000))
      return state.SkipWithError("the spare never became ready");
    state.ResumeTiming();
    auto view = spare.take(&stage.window, key);
    view->setSurfaceHolder(stage.holder);
    if (!focusAndClose(stage, std::move(view))) return state.SkipWithError("the editor never took the focus");
  }
}
BENCHMARK(BM_ButtonToFocusedEditorFromSpare)->Unit(benchmark::kMillisecond)->Iterations(10);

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

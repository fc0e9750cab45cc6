// Opening the editor view to its page's ready event, with a cold cache (a fresh runtime folder) and a warm one,
// beside a bare browser view loading a static local page; and the resident memory after opening and closing the
// editor twenty times against after the first close, beside the same for the bare view.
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

#include "quill_editor/host/windows_rich_text_web_view_host.h"
#include "quill_editor/runtime/runtime_assets.h"
#include "quill_editor/tests/editor_page.h"
#include "quill_editor/view/rich_text_web_view_state.h"
#include "quill_editor/bench/editor_stage.h"

using namespace korvella::quill;

namespace {

double residentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}

using bench::EditorStage;

// One editor opened to ready and closed; false when it never became ready.
bool openEditor(EditorStage& stage, const QString& cache) {
  auto state = bench::makeEditorView(stage, cache);
  state->start({}, false);
  const bool ready =
      korvella::quill::testing::waitUntil([&] { return state->lifecycle() == RichTextWebViewLifecycle::ready; }, 30000);
  state.reset();
  korvella::quill::testing::waitUntil([] { return false; }, 20);  // the disposal's last steps
  return ready;
}

QUrl staticPage(const QTemporaryDir& dir) {
  return bench::staticEditablePage(
      dir, "<!doctype html><html><head><title>Static</title></head><body><div contenteditable>Text</div></body></html>");
}

void BM_EditorViewOpenToReadyColdCache(benchmark::State& state) {
  EditorStage stage;
  for (auto _ : state) {
    QTemporaryDir cache;
    if (!openEditor(stage, cache.filePath(QStringLiteral("richtext_webview_runtime"))))
      return state.SkipWithError("the editor never became ready");
  }
}
BENCHMARK(BM_EditorViewOpenToReadyColdCache)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EditorViewOpenToReadyWarmCache(benchmark::State& state) {
  EditorStage stage;
  QTemporaryDir cache;
  const QString folder = cache.filePath(QStringLiteral("richtext_webview_runtime"));
  if (!openEditor(stage, folder)) return state.SkipWithError("the editor never became ready");
  for (auto _ : state) {
    if (!openEditor(stage, folder)) return state.SkipWithError("the editor never became ready");
  }
}
BENCHMARK(BM_EditorViewOpenToReadyWarmCache)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareViewStaticPageToLoaded(benchmark::State& state) {
  EditorStage stage;
  QTemporaryDir dir;
  const QUrl page = staticPage(dir);
  if (!bench::openBareWebView(stage, page)) return state.SkipWithError("the static page never loaded");
  for (auto _ : state) {
    if (!bench::openBareWebView(stage, page)) return state.SkipWithError("the static page never loaded");
  }
}
BENCHMARK(BM_BareViewStaticPageToLoaded)->Unit(benchmark::kMillisecond)->Iterations(10);

// Resident memory after twenty opens and closes against after the first close (aim: at most 10 % more).
template <class Open>
void residentAfterTwenty(benchmark::State& state, Open open) {
  for (auto _ : state) {
    if (!open()) return state.SkipWithError("a load did not finish");
    const double first = residentMegabytes();
    for (int i = 1; i < 20; ++i) {
      if (!open()) return state.SkipWithError("a load did not finish");
    }
    const double after = residentMegabytes();
    state.counters["rss_first_close_mb"] = first;
    state.counters["rss_after_20_mb"] = after;
    state.counters["growth_pct"] = first > 0 ? (after - first) * 100.0 / first : 0;
  }
}

void BM_EditorViewResidentAfterTwentyOpens(benchmark::State& state) {
  EditorStage stage;
  QTemporaryDir cache;
  const QString folder = cache.filePath(QStringLiteral("richtext_webview_runtime"));
  residentAfterTwenty(state, [&] { return openEditor(stage, folder); });
}
BENCHMARK(BM_EditorViewResidentAfterTwentyOpens)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareViewResidentAfterTwentyOpens(benchmark::State& state) {
  EditorStage stage;
  QTemporaryDir dir;
  const QUrl page = staticPage(dir);
  residentAfterTwenty(state, [&] { return bench::openBareWebView(stage, page); });
}
BENCHMARK(BM_BareViewResidentAfterTwentyOpens)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// A typed character to the host's receipt of the page's change event, in a document of 5,000 operations, beside
// a bare editable page of the same text in the same engine that reports each input as a change of its own.
#include <benchmark/benchmark.h>

#include <QtGui/QGuiApplication>

#include "quill_editor/tests/editor_page.h"

using namespace korvella::quill;
using namespace korvella::quill::testing;

namespace {

constexpr int kLines = 2500;  // two operations a line: a bold word and the plain rest with its newline

Json bigContent() {
  Json content = Json::array();
  for (int i = 0; i < kLines; ++i) {
    content.push_back({{"insert", "word " + std::to_string(i)}, {"attributes", {{"bold", true}}}});
    content.push_back({{"insert", " and some plain text after it\n"}});
  }
  return content;
}

// The same lines in a plain editable element; each input sends its whole text as a change event.
QByteArray barePage() {
  QByteArray lines;
  for (int i = 0; i < kLines; ++i)
    lines += "<div><b>word " + QByteArray::number(i) + "</b> and some plain text after it</div>";
  return "<!doctype html><html><body><div id='e' contenteditable='true'>" + lines +
         "</div><script>"
         "new QWebChannel(qt.webChannelTransport, function (c) {"
         "  window.QvRichTextBridge = c.objects.QvRichTextBridge;"
         "  var t = window.__QV_RICHTEXT_CREATE_TRANSPORT__();"
         "  var e = document.getElementById('e');"
         "  var ev = function (type, payload) { return JSON.stringify({version: 2, kind: 'event', type: type,"
         "    payload: payload}); };"
         "  e.addEventListener('input', function () {"
         "    t.send(ev('change', {snapshot: {content: [{insert: e.innerText + '\\n'}]}})); });"
         "  t.send(ev('ready', {protocol_version: 2}));"
         "});</script></body></html>";
}

// The host's share (the envelope check and the codec) is counted apart: it is the same for any page.
void typeAtTheEnd(benchmark::State& state, EditorPageSession& session) {
  const qint64 hostBefore = session.bridge()->hostNanos;
  for (auto _ : state) {
    const std::size_t from = session.bridge()->messages.size();
    session.js(QStringLiteral("document.execCommand('insertText', false, 'x')"));
    if (session.waitForEvent("change", from, 10000).is_null()) {
      state.SkipWithError("no change event");
      return;
    }
  }
  state.counters["host_ms"] =
      benchmark::Counter(double(session.bridge()->hostNanos - hostBefore) / 1e6, benchmark::Counter::kAvgIterations);
}

void BM_EditorPageTypedCharacterToChange(benchmark::State& state) {
  EditorPageSession session;
  if (!session.load()) return state.SkipWithError("the editor page did not become ready");
  session.command("set_snapshot", {{"snapshot", {{"content", bigContent()}}}});
  session.command("focus");
  // The caret at the end: the document's length less its closing newline (all of it ASCII).
  std::size_t length = 0;
  for (const Json& op : bigContent()) length += op["insert"].get<std::string>().size();
  const auto end = static_cast<int64_t>(length) - 1;
  session.command("set_selection", {{"selection", {{"start", end}, {"end", end}}}});
  typeAtTheEnd(state, session);
}
BENCHMARK(BM_EditorPageTypedCharacterToChange)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_BareEditableTypedCharacterToChange(benchmark::State& state) {
  EditorPageSession session;
  session.pages.insert(QStringLiteral("/bare.html"), barePage());
  if (!session.load(QStringLiteral("/bare.html"))) return state.SkipWithError("the bare page did not become ready");
  session.js(QStringLiteral(
      "var e = document.getElementById('e'); e.focus(); var r = document.createRange();"
      "r.selectNodeContents(e); r.collapse(false); var s = getSelection(); s.removeAllRanges(); s.addRange(r);"));
  typeAtTheEnd(state, session);
}
BENCHMARK(BM_BareEditableTypedCharacterToChange)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

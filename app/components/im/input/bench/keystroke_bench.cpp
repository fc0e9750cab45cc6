// One keystroke in the composer's field: a 3,000-unit text with 50 mentions,
// the mentions following the edit, the trigger scan before the caret and the
// chips drawn again, beside the same keystroke in a bare text document.
#include <benchmark/benchmark.h>

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include "app/components/im/input/src/mention_highlighter.h"
#include "app/components/im/input/src/mention_text.h"

namespace {

using namespace korvella::im;

mention::Field sample() {
  mention::Field f;
  for (int i = 0; i < 50; ++i) {
    f.text += QStringLiteral("some words typed in between the names ");
    const QString shown = QStringLiteral("@Member") + QString::number(i);
    f.tokens.push_back({int(f.text.size()), int(shown.size()), mention::userMarkup(QString::number(100000000 + i))});
    f.text += shown + QLatin1Char(' ');
  }
  while (f.text.size() < 3000) f.text += QLatin1Char('x');
  return f;
}

// Type one letter in the middle and take it back, laying the text out each time.
void keystroke(QTextDocument& doc, int at) {
  QTextCursor cursor(&doc);
  cursor.setPosition(at);
  cursor.insertText(QStringLiteral("a"));
  benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
  cursor.deletePreviousChar();
  benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
}

void BM_ComposerKeystroke(benchmark::State& state) {
  mention::Field field = sample();
  QTextDocument doc(field.text);
  MentionHighlighter highlighter(&doc);
  highlighter.setTokens(field.tokens);
  const int at = 1500;
  const auto connection = QObject::connect(&doc, &QTextDocument::contentsChanged, [&] {
    mention::follow(field, doc.toPlainText());
    benchmark::DoNotOptimize(mention::activeMatch(field, at + 1, QStringLiteral("@#/")));
    highlighter.setTokens(field.tokens);
  });
  for (auto _ : state) keystroke(doc, at);
  QObject::disconnect(connection);  // before the highlighter goes
}
BENCHMARK(BM_ComposerKeystroke)->Unit(benchmark::kMicrosecond);

void BM_BareDocumentKeystroke(benchmark::State& state) {
  QTextDocument doc(sample().text);
  for (auto _ : state) keystroke(doc, 1500);
}
BENCHMARK(BM_BareDocumentKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

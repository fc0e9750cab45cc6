// Classifying 10,000 message links, beside parsing the same texts with QUrl alone.
#include <benchmark/benchmark.h>

#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "business_layer/src/models/link_preview/link_identity.h"
#include "business_layer/src/utils/tests/link_test_hosts.h"

namespace {

QStringList links() {
  const QStringList shapes{"https://share-prod.example/circle/%1/post/%2",
                           "https://share-prod.example/question/%1/thread/%2/answer/7",
                           "korvella://korvella-share/channels/%1/activities/%2",
                           "https://web-prod.example/channels/%1/circle/%2",
                           "https://inv-prod.example/c%1x%2",
                           "https://open-prod.example/oauth2/authorize?client_id=%1&s=%2",
                           "https://news.example/articles/%1/%2/",
                           "https://blog.example/post?id=%1&ref=%2",
                           "https://chat.example/%1/%2/99",
                           "https://shop.example/items/%1/%2"};
  QStringList out;
  for (int i = 0; out.size() < 10000; ++i) out << shapes[i % shapes.size()].arg(1000 + i).arg(i * 7);
  return out;
}

void BM_LinkIdentityFromUri(benchmark::State& state) {
  korvella::bl::testing::installLinkTestHosts();
  const QStringList texts = links();
  for (auto _ : state)
    for (const auto& t : texts) benchmark::DoNotOptimize(korvella::bl::LinkIdentity::fromUri(QUrl(t)));
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_LinkIdentityFromUri)->Unit(benchmark::kMillisecond);

void BM_QUrlParseBaseline(benchmark::State& state) {
  const QStringList texts = links();
  for (auto _ : state)
    for (const auto& t : texts) benchmark::DoNotOptimize(QUrl(t).path());
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_QUrlParseBaseline)->Unit(benchmark::kMillisecond);

// The share and invitation forms are recognised on the link's text, and the
// case is handed a parsed link, so it has to write the text back out once.
void BM_QUrlParseAndTextBaseline(benchmark::State& state) {
  const QStringList texts = links();
  for (auto _ : state)
    for (const auto& t : texts) {
      const QUrl url(t);
      benchmark::DoNotOptimize(url.toString());
      benchmark::DoNotOptimize(url.path());
    }
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_QUrlParseAndTextBaseline)->Unit(benchmark::kMillisecond);

// Tighter: the case writes out only the link's scheme and host for its text tests, and reads the host and the
// path; a link to the invitation host is written out whole (its text is checked for spaces), and a bot link's
// client id is read from its query.
void BM_QUrlParseHeadAndPathBaseline(benchmark::State& state) {
  const QStringList texts = links();
  const QString inviteHost = QStringLiteral("inv-prod.example"), botHost = QStringLiteral("open-prod.example");
  for (auto _ : state)
    for (const auto& t : texts) {
      const QUrl url(t);
      benchmark::DoNotOptimize(url.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment));
      const QString host = url.host();
      benchmark::DoNotOptimize(url.path());
      if (host == inviteHost) benchmark::DoNotOptimize(url.toString());
      if (host == botHost)
        benchmark::DoNotOptimize(QUrlQuery(url).queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded));
    }
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_QUrlParseHeadAndPathBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

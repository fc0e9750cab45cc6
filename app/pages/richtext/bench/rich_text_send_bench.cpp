// Preparing the send of a 5,000-operation document with no local media (nothing to upload): the snapshot mapped to
// its Delta, the media check, the tokens to free afterwards and the content text the send posts, against
// serialising the same Delta alone.
#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <string_view>

#include "app/pages/richtext/src/rich_text_send.h"
#include "business_layer/src/providers/im/send/rich_text_send.h"
#include "quill_editor/bench/large_document.h"

namespace {

using namespace korvella;

constexpr std::string_view kLocalScheme = "kvl-local-media://";

// The large document with its local pictures already uploaded: every address is remote.
quill::RichTextSnapshot remoteOnlySnapshot() {
  quill::Json document = quill::bench::largeDocument();
  for (auto& op : document["content"]) {
    auto& insert = op["insert"];
    if (insert.is_object() && insert.contains("image"))
      insert["image"] =
          "https://cdn.example.com/i/" + insert["image"].get<std::string>().substr(kLocalScheme.size()) + ".png";
  }
  return quill::RichTextSnapshot(std::move(document));
}

void BM_SerialiseDeltaAlone(benchmark::State& state) {
  const models::RichTextDelta delta = quill::snapshotToDelta(remoteOnlySnapshot());
  for (auto _ : state) benchmark::DoNotOptimize(delta.toJson().dump());
}
BENCHMARK(BM_SerialiseDeltaAlone)->Unit(benchmark::kMillisecond);

void BM_PrepareSendWithoutUploads(benchmark::State& state) {
  const quill::RichTextSnapshot snapshot = remoteOnlySnapshot();
  QTemporaryDir folder;
  const app::richtext::RichTextSendMedia media(nullptr, folder.path());
  for (auto _ : state) {
    const models::RichTextDelta delta = quill::snapshotToDelta(snapshot);
    if (!media.localMediaFilesExist(delta)) state.SkipWithError("a remote address counted as local");
    benchmark::DoNotOptimize(app::richtext::localMediaTokensInDelta(delta));
    benchmark::DoNotOptimize(bl::richTextContentJson(delta, snapshot.title()));
  }
}
BENCHMARK(BM_PrepareSendWithoutUploads)->Unit(benchmark::kMillisecond);

}  // namespace

// Typing in the long article's editor page, 500 keys, each from the key to the host's receipt of the page's change:
// with the article editor taking every change (the snapshot kept, the change marked, the draft written through its
// coalescing writer into a real draft table), beside the same page whose changes nobody takes.
#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <memory>

#include <qcoro/qcorotask.h>

#include "app/pages/circle/src/circle_publish_rich_text.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "provider/src/provider.h"
#include "quill_editor/protocol/codec.h"
#include "quill_editor/tests/editor_page.h"

using namespace korvella;
using namespace korvella::quill::testing;

namespace {

constexpr int kKeys = 500;

struct DraftTable {
  QTemporaryDir folder;
  std::shared_ptr<db::AppDatabase> database;
  provider::Container container;
  DraftTable() {
    auto user = std::make_shared<api::LoggedInUser>();
    user->userId = "42";
    bl::loggedInUser().setValue(bl::LoggedInUserValue{user});
    db::databaseSettings().folder = folder.path();
    database = db::AppDatabase::defaults("42");
    provider::Container::setRoot(&container);
  }
  ~DraftTable() {
    provider::Container::setRoot(nullptr);
    QCoro::waitFor(database->close());
  }
};

// Types one key at a time at the caret; `take` gets each change the page reports.
void typeKeys(benchmark::State& state, EditorPageSession& session,
              const std::function<void(const quill::ChangeEvent&)>& take) {
  for (auto _ : state) {
    const std::size_t from = session.bridge()->messages.size();
    session.js(QStringLiteral("document.execCommand('insertText', false, 'x')"));
    const quill::Json change = session.waitForEvent("change", from, 10000);
    if (change.is_null()) return state.SkipWithError("no change event");
    auto parsed = quill::parseProtocolMessage(change);
    const auto* ok = std::get_if<quill::ProtocolParseSuccess>(&parsed);
    const auto* event = ok ? dynamic_cast<const quill::ChangeEvent*>(ok->message.get()) : nullptr;
    if (!event) return state.SkipWithError("the change does not decode");
    take(*event);
  }
}

bool openTypingPage(EditorPageSession& session) {
  if (!session.load()) return false;
  session.command("focus");
  return true;
}

void BM_ArticleEditorTyping(benchmark::State& state) {
  DraftTable table;
  EditorPageSession session;
  if (!openTypingPage(session)) return state.SkipWithError("the editor page did not become ready");
  circle::CirclePublishRichTextEditor editor;
  models::CircleParamBean param;
  param.circleId = "c1";
  param.communityId = "g1";
  editor.setParam(param);
  editor.classBegin();
  editor.componentComplete();
  if (!editor.draftWriter()) return state.SkipWithError("the editor made no draft writer");
  typeKeys(state, session, [&](const quill::ChangeEvent& e) { editor.takeSnapshot(e.snapshot()); });
  QCoro::waitFor(editor.draftWriter()->flush());
}
BENCHMARK(BM_ArticleEditorTyping)->Unit(benchmark::kMillisecond)->Iterations(kKeys);

void BM_BareEditorPageTyping(benchmark::State& state) {
  EditorPageSession session;
  if (!openTypingPage(session)) return state.SkipWithError("the editor page did not become ready");
  typeKeys(state, session, [](const quill::ChangeEvent&) {});
}
BENCHMARK(BM_BareEditorPageTyping)->Unit(benchmark::kMillisecond)->Iterations(kKeys);

}  // namespace

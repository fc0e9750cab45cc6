// The composer's draft loading on the real editor view and its focus recovery over a played page.
#include <gtest/gtest.h>

#include "quill_editor/drafts/composer_draft.h"
#include "quill_editor/src/desktop_platform_view_pointer_gate.h"
#include "quill_editor/tests/editor_view_fixture.h"
#include "quill_editor/tests/playing_page.h"

namespace korvella::quill {
namespace {

using korvella::testing::await;
using testing::waitUntil;
using view_fixture::View;

// Keeps a single value and ignores the key on reading, so a test sets `stored` directly. `reads`
// lets a test prove that the store was never consulted, and `removed` records the exact keys the
// draft asked to delete.
class MemoryDraftStore final : public ComposerDraftStore {
 public:
  std::optional<QString> stored;
  int reads = 0;
  QStringList removed;
  QCoro::Task<std::optional<QString>> read(QString) override {
    ++reads;
    co_return stored;
  }
  QCoro::Task<> remove(QString key) override {
    removed << key;
    stored.reset();
    co_return;
  }
};

class ComposerDraftLoading : public ::testing::Test {
 protected:
  // The draft gets its media registry here but no controller, so a test decides whether loading
  // happens before or after makeReady(). A fatal failure in SetUp makes gtest skip the test body,
  // so no test runs on a view that never became ready.
  void SetUp() override {
    view.start();
    ASSERT_TRUE(view.becomesReady()) << view.errors.join(QLatin1Char('\n')).toStdString();
    RichTextComposerDraft::Options options;
    options.channelId = QStringLiteral("ch1");
    options.store = &store;
    options.localPathToToken = [](const QString&) { return std::optional<QString>(); };
    draft = std::make_unique<RichTextComposerDraft>(options);
    draft->setMediaRegistry(view.state->mediaRegistry());
  }
  RichTextEditorController& controller() { return *view.state->controller(); }
  void makeReady() {
    draft->setController(&controller());
    await(draft->onReady());
  }
  Json content() { return await(controller().getSnapshot()).content(); }

  // Members are destroyed in reverse order: the draft goes first, while the store it points to and
  // the view that supplied its registry still exist.
  View view;
  MemoryDraftStore store;
  std::unique_ptr<RichTextComposerDraft> draft;
};

TEST_F(ComposerDraftLoading, StoredTextsTable) {
  struct Case {
    const char* stored;
    Json content;
    bool removed;
  } cases[] = {
      {"[1, 2]", Json::array({{{"insert", "\n"}}}), false},  // not an object: no content
      {R"({"content": 5})", Json::array({{{"insert", "\n"}}}), true},
      {R"({"content": [{"insert": "a"}, {"insert": {"image": "/etc/passwd"}}, {"insert": "\n"}]})",
       Json::array({{{"insert", "a\n"}}}), false},  // a file outside the media folder is left out
      {R"({"content": [{"insert": "\n"}]})", Json::array({{{"insert", "\n"}}}), false},
      {R"({"content": [{"insert": "kept\n"}], "title": "T"})", Json::array({{{"insert", "kept\n"}}}), false},
  };
  makeReady();
  // Starting from "old" keeps the first case honest: its expected lone newline can only appear if
  // loading replaced what the editor held.
  await(controller().setSnapshot(RichTextSnapshot(Json{{"content", Json::array({{{"insert", "old\n"}}})}})));
  for (const Case& c : cases) {
    store.stored = QString::fromUtf8(c.stored);
    store.removed.clear();
    await(draft->getDraft());
    // The snapshot is read again on each poll, so the case passes as soon as the editor shows the
    // expected content and fails after ten seconds otherwise.
    EXPECT_TRUE(waitUntil([&] { return content() == c.content; }, 10000)) << c.stored << " " << content().dump();
    EXPECT_EQ(!store.removed.isEmpty(), c.removed) << c.stored;
    EXPECT_EQ(draft->pendingBody(), std::nullopt) << c.stored;
  }
  // The title comes from the last row of the table, the one row that carries one.
  EXPECT_EQ(await(controller().getSnapshot()).title(), std::optional<std::string>("T"));

  // Without a registry a local image cannot be shown: the draft goes.
  draft->setMediaRegistry(nullptr);
  store.stored = QStringLiteral(R"({"content": [{"insert": {"image": "/etc/passwd"}}]})");
  await(draft->getDraft());
  // The key is the channel id "ch1" with "rt-" in front.
  EXPECT_EQ(store.removed, QStringList{"rt-ch1"});
}

// With no controller attached, getDraft() can only park the content as the pending body, and
// onReady() then puts it into the editor. "hello\n" has six characters, so offset 5 is the caret
// after the "o" and before the closing newline.
TEST_F(ComposerDraftLoading, ADraftLoadedBeforeReadyShowsOnReadyWithTheCaretAtTheEnd) {
  store.stored = QStringLiteral(R"({"content": [{"insert": "hello\n"}]})");
  await(draft->getDraft());
  EXPECT_TRUE(draft->pendingBody().has_value());
  makeReady();
  EXPECT_EQ(content(), Json::array({{{"insert", "hello\n"}}}));
  EXPECT_EQ(await(controller().getSelection()), std::optional<ProtocolSelection>({5, 5}));
}

// Content passed to getDraft() takes the place of the stored draft: the store is neither read nor
// cleared, so the channel's own draft is still there after the edit.
TEST_F(ComposerDraftLoading, EditingASentMessageLeavesTheDraftAlone) {
  store.stored = QStringLiteral(R"({"content": [{"insert": "draft\n"}]})");
  makeReady();
  models::RichTextContent sent;
  sent.content = models::RichTextDelta::fromJson(Json::array({{{"insert", "sent\n"}}}));
  await(draft->getDraft(sent));
  EXPECT_EQ(content(), Json::array({{{"insert", "sent\n"}}}));
  EXPECT_EQ(store.reads, 0);
  EXPECT_TRUE(store.removed.isEmpty());
}

// Runs recovery against a scripted page instead of a web view. The controller holds a reference to
// the page and the draft is given the controller's address, so the declaration order page,
// controller, draft has to stay.
class ComposerRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    page.ready();
    draft.setController(&controller);
    std::ignore = start(draft.onReady());
  }
  // Answers every command the page got so far.
  void answerAll() {
    // `answered` persists between calls, so a command is answered once even when answerAll() is
    // called again after more were sent.
    for (; answered < page.sent.size(); ++answered) page.answer(answered);
  }
  bool sentFocus() const {
    return std::any_of(page.sent.begin(), page.sent.end(), [](const Json& c) { return c["type"] == "focus"; });
  }

  PlayingPage page;
  RichTextEditorController controller{page, [this](bool keep) { return page.wakeEditingSession(keep); }};
  RichTextComposerDraft draft{RichTextComposerDraft::Options{}};
  std::size_t answered = 0;
};

TEST_F(ComposerRecovery, ResumingWakesAndFocusesTheEditor) {
  auto recovery = start(draft.recoverWebEditorAfterHostInterrupt());
  // answerAll() covers only what was already sent, so the focus command must have gone out before
  // it is called, or recovery would be left waiting for its answer.
  ASSERT_TRUE(waitUntil([&] { return sentFocus(); }, 10000));
  answerAll();
  ASSERT_TRUE(waitUntil([&] { return recovery->done; }, 10000));
  EXPECT_EQ(page.wakes, std::vector<bool>{false});
  EXPECT_FALSE(draft.recovering());
}

// A focused title changes two things: the wake is called with true, and no focus command follows
// that would pull the caret into the body. Nothing has to be answered here for the recovery to
// finish.
TEST_F(ComposerRecovery, WithTheTitleFocusedItWakesKeepingTheTitleAndSendsNoFocus) {
  draft.setTitleFocused(true);
  auto recovery = start(draft.recoverWebEditorAfterHostInterrupt());
  ASSERT_TRUE(waitUntil([&] { return recovery->done; }, 10000));
  EXPECT_EQ(page.wakes, std::vector<bool>{true});
  EXPECT_FALSE(sentFocus());
}

// While the gate is held, recovery finishes at once, without a wake or a command. The gate is
// reached through a shared instance, so the acquire must be paired with a release or later tests
// in this process would find it held.
TEST_F(ComposerRecovery, AHeldGateChangesNothing) {
  DesktopPlatformViewPointerGate::instance()->acquire();
  auto recovery = start(draft.recoverWebEditorAfterHostInterrupt());
  EXPECT_TRUE(recovery->done);
  DesktopPlatformViewPointerGate::instance()->release();
  EXPECT_TRUE(page.wakes.empty());
  EXPECT_TRUE(page.sent.empty());
}

}  // namespace
}  // namespace korvella::quill

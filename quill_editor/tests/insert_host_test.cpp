// The insert host on the real editor page in the real editor view: typed triggers open the caret menus once,
// picks replace exactly the trigger and query, a button's menu types its trigger first, picked media go in.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtGui/QImage>

#include "quill_editor/insert/web_rich_text_insert_host.h"
#include "quill_editor/tests/editor_view_fixture.h"

namespace korvella::quill {
namespace {

using korvella::testing::await;
using testing::waitUntil;
using view_fixture::View;

// Records the menus the host opens and lets a test pick in the open one.
class RecordingPickers final : public InsertHostPickers {
 public:
  // Keeps the source the host handed over, so a test can call findMatch and insertMention on it
  // long after the menu opened, as a menu would while the user goes on typing.
  struct Opened {
    QString kind;
    WebDesktopMenuPlacement placement;
    WebTriggerSource source;
  };
  std::vector<Opened> opened;
  bool open = false;

  QCoro::Task<> openDesktopMemberMenu(WebDesktopMenuPlacement placement, WebTriggerSource source) override {
    co_await hold("@", placement, std::move(source));
  }
  QCoro::Task<> openDesktopChannelMenu(WebDesktopMenuPlacement placement, WebTriggerSource source) override {
    co_await hold("#", placement, std::move(source));
  }
  QCoro::Task<> openDesktopEmojiMenu(WebDesktopMenuPlacement placement,
                                     std::function<QCoro::Task<>(QString)> insert) override {
    // Unlike the two trigger menus, this one makes its pick inside the call and never sets open,
    // so a test can await requestEmoji directly without a close(). The recorded source stays empty
    // because the emoji menu is given an insert callback instead.
    opened.push_back({"emoji", placement, {}});
    co_await insert(QStringLiteral("smile"));
  }
  QCoro::Task<std::vector<PickedMention>> pickMentions() override { co_return {}; }
  QCoro::Task<std::vector<PickedChannel>> pickChannels() override { co_return {}; }
  // Knows one id only, "c1", the same value SetUp puts in communityId.
  std::optional<QString> roleDisplayText(const QString& id) override {
    return id == QLatin1String("c1") ? std::optional<QString>("everyone") : std::nullopt;
  }
  void close() { open = false; }

 private:
  // Records the menu before it starts to wait, then polls every 10 ms until close() clears open.
  // The host's awaited call thus stays pending like a menu nobody has dismissed, and a test that
  // sees opened grow can act while host->menuOpen() is still true.
  QCoro::Task<> hold(QString kind, WebDesktopMenuPlacement placement, WebTriggerSource source) {
    opened.push_back({kind, placement, std::move(source)});
    open = true;
    while (open) co_await QCoro::sleepFor(std::chrono::milliseconds(10));
  }
};

class InsertHost : public ::testing::Test {
 protected:
  // The page has to be ready first: both the media registry and the dereferenced controller are
  // taken from the view state below. The fatal assertion stops SetUp before that dereference when
  // the page fails to load, and prints the errors the view collected.
  void SetUp() override {
    view.start();
    ASSERT_TRUE(view.becomesReady()) << view.errors.join(QLatin1Char('\n')).toStdString();
    WebRichTextInsertHost::Options options;
    options.channelId = QStringLiteral("ch1");
    options.communityId = QStringLiteral("c1");
    options.pickers = &pickers;
    options.webView = view.holder;
    // A subfolder of its own, so files in it can be told from originals that tests write elsewhere
    // in mediaDir.
    options.mediaFolder = view.mediaDir.filePath(QStringLiteral("picked"));
    host = std::make_unique<WebRichTextInsertHost>(options);
    host->setMediaRegistry(view.state->mediaRegistry());
    host->attach(*view.state->controller());
  }
  // Closing the pickers lets a menu still held open end at its next poll. The host goes before the
  // view, since it was attached to the view's controller.
  void TearDown() override {
    pickers.close();
    host.reset();
  }
  RichTextEditorController& controller() { return *view.state->controller(); }
  // Inserts all of chars as one edit at the page's caret, so type("@x") reaches the host as a
  // single two-character change, while type("@") is one typed trigger. The text is pasted into a
  // single-quoted script string, so it must hold no quote or backslash.
  void type(const QString& chars) {
    view.pageCheck(QStringLiteral("var e = document.querySelector('.ql-editor'); e.focus();"
                                  "document.execCommand('insertText', false, '%1');")
                       .arg(chars));
  }
  // Waits on the host's tracker rather than on the page, because an edit reaches the host some
  // time after the script has returned. The expected text includes the newline that ends the
  // document: after typing "ab" it is "ab\n".
  bool textIs(const QString& text) {
    return waitUntil([&] { return host->tracker().text() == text; }, 10000);
  }

  // Declared before the host so that it is destroyed after it; the host is given view.holder and
  // attached to the view's controller.
  View view;
  RecordingPickers pickers;
  std::unique_ptr<WebRichTextInsertHost> host;
};

TEST_F(InsertHost, AnAtAtALineStartOpensTheMemberMenuOnceAtTheCaret) {
  type("@");
  ASSERT_TRUE(waitUntil([&] { return pickers.opened.size() == 1; }, 10000));
  EXPECT_EQ(pickers.opened[0].kind, "@");
  EXPECT_TRUE(pickers.opened[0].placement.anchorRect.has_value());
  EXPECT_TRUE(host->menuOpen());
  // Counting starts only once the menu is open, so the changes seen below come from the text typed
  // into it.
  int changes = 0;
  auto counting = host->changes().listen([&](bool) { ++changes; });
  type("al");
  ASSERT_TRUE(textIs("@al\n"));
  // Text and caret are separate facts: after "@al" the caret must also arrive at offset 3, behind
  // the trigger and two letters, before the match is read.
  EXPECT_TRUE(waitUntil(
      [&] {
        return changes > 0 && host->selection() == std::optional<ProtocolSelection>({3, 3});
      },
      10000));  // the open menu follows the live caret
  const auto match = pickers.opened[0].source.findMatch("@");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->query, "al");
  // The condition is never true, so this just runs the event loop for 300 ms, long enough for a
  // wrongly opened second menu to show up in opened.
  waitUntil([] { return false; }, 300);
  EXPECT_EQ(pickers.opened.size(), 1u);
}

// The caret menu re-reads the match on each change it is told of and keeps the last one: what it reads then
// must already hold the character just typed, also after a title and inside a bold run.
TEST_F(InsertHost, EachCharacterTypedIntoAnOpenMenuNarrowsItsQueryAsItIsAnnounced) {
  // Setting value from a script fires no event, so the input event is sent by hand for the page to
  // notice the title.
  view.pageCheck(QStringLiteral("var t = document.querySelector('.qv-webview-title-input'); t.focus();"
                                "t.value = 'Friday plans'; t.dispatchEvent(new Event('input'));"));
  view.pageCheck(QStringLiteral("document.querySelector('[data-action=bold]').click();"));
  type("A bold line for ");
  ASSERT_TRUE(textIs("A bold line for \n"));
  type("@");
  ASSERT_TRUE(waitUntil([&] { return pickers.opened.size() == 1; }, 10000));
  // A copy, since the element inside the opened vector would move if another menu were recorded.
  const WebTriggerSource source = pickers.opened[0].source;
  QString announced = QStringLiteral("<none>");
  // Reads the match inside the notification and never again, so a late update cannot hide. If the
  // tracker were updated only after announcing, typing "M" would leave announced empty and typing
  // "i" would leave it at "M", and the waits below would time out.
  auto menu = host->changes().listen([&](bool) {
    const auto match = source.findMatch("@");
    announced = match ? match->query : QStringLiteral("<none>");
  });
  // Each query is the whole text expected after the trigger, but only its last character is typed:
  // "M", then "i", giving "Mi".
  for (const QString& query : {QStringLiteral("M"), QStringLiteral("Mi")}) {
    type(query.right(1));
    EXPECT_TRUE(waitUntil([&] { return announced == query; }, 10000)) << announced.toStdString();
  }
  EXPECT_EQ(host->tracker().text(), "A bold line for @Mi\n");
  EXPECT_EQ(pickers.opened.size(), 1u);
}

TEST_F(InsertHost, APickReplacesExactlyTheTriggerAndQueryBeforeTheCaret) {
  type("@");
  ASSERT_TRUE(waitUntil([&] { return pickers.opened.size() == 1; }, 10000));
  type("alice");
  ASSERT_TRUE(textIs("@alice\n"));
  await(controller().setSelection({3, 3}));  // "@al|ice"
  // The host learns of the caret on its own path, so awaiting setSelection is not enough. A match
  // taken too early could still be for the caret at 6 and cover all of "@alice".
  ASSERT_TRUE(waitUntil([&] { return host->selection() == std::optional<ProtocolSelection>({3, 3}); }, 10000));
  const auto match = pickers.opened[0].source.findMatch("@");
  // The range runs from the trigger at 0 to the caret at 3, so the query is "al" and the "ice"
  // behind the caret is not part of it.
  ASSERT_EQ(match, (ActiveTriggerMatch{"@", "al", 0, 3}));
  await(pickers.opened[0].source.insertMention("Alice", "42", *match, "!"));
  const RichTextSnapshot doc = await(controller().getSnapshot());
  ASSERT_GE(doc.content().size(), 2u);
  EXPECT_EQ(doc.content()[0]["insert"], Json({{"mention", "42"}}));
  EXPECT_EQ(doc.content()[0]["attributes"]["displayText"], "Alice");
  // The mention counts as one character in the plain text, so the untouched "ice" must start at
  // index 1.
  EXPECT_EQ(WebRichTextInsertHost::plainTextForWebSnapshot(doc, nullptr).mid(1, 3), "ice");
}

TEST_F(InsertHost, APasteOrAHashWithoutCommunityOpensNothing) {
  type("@x");  // two characters in one change
  ASSERT_TRUE(textIs("@x\n"));
  waitUntil([] { return false; }, 300);
  EXPECT_TRUE(pickers.opened.empty());

  // The first host is gone before the second attaches, so only one listens to the controller.
  host.reset();
  WebRichTextInsertHost::Options options;
  options.pickers = &pickers;
  options.webView = view.holder;
  host = std::make_unique<WebRichTextInsertHost>(options);  // a direct chat: no community
  host->attach(controller());
  // Nothing has been typed since the new host attached, so this shows that it takes up the text
  // already in the document.
  ASSERT_TRUE(textIs("@x\n"));
  type(" #");
  ASSERT_TRUE(textIs("@x #\n"));
  waitUntil([] { return false; }, 300);
  EXPECT_TRUE(pickers.opened.empty());
  EXPECT_FALSE(host->menuOpen());
}

TEST_F(InsertHost, TheMentionButtonTypesTheTriggerKeepsTheTitleAndOpensTheMenu) {
  view.pageCheck(
      QStringLiteral("var t = document.querySelector('.qv-webview-title-input'); t.value = 'Plan';"
                     "t.dispatchEvent(new Event('input'));"));
  type("hi");
  ASSERT_TRUE(textIs("hi\n"));
  await(controller().setSelection({2, 2}));
  // Kept as a task and not awaited yet: it stays pending for as long as the recorded menu is held
  // open, so awaiting it here would never return.
  auto request = host->requestMention();
  ASSERT_TRUE(waitUntil([&] { return pickers.opened.size() == 1; }, 10000));
  const RichTextSnapshot doc = await(controller().getSnapshot());
  EXPECT_EQ(doc.content()[0]["insert"], "hi@\n");
  EXPECT_EQ(doc.title(), std::optional<std::string>("Plan"));
  // The caret was at 2, behind "hi"; the typed "@" moves it to 3, where a query would begin.
  EXPECT_EQ(await(controller().getSelection()), std::optional<ProtocolSelection>({3, 3}));
  // Ends the held menu, which lets the pending request finish; only then must menuOpen() be false.
  pickers.close();
  await(std::move(request));
  EXPECT_FALSE(host->menuOpen());
}

TEST_F(InsertHost, PickedFilesGoFirstAtTheRememberedSelectionThenAtTheCaretFromTheMediaFolder) {
  type("ab");
  ASSERT_TRUE(textIs("ab\n"));
  // Beside the host's "picked" folder, not in it, so a registered path under "picked" can only be
  // a copy and not the chosen file.
  const QString picked = view.mediaDir.filePath(QStringLiteral("outside"));
  QDir().mkpath(picked);
  QStringList files;
  // The widths differ, 40 and 41, so that the order of the images in the document can be checked.
  for (int i = 0; i < 2; ++i) {
    const QString file = picked + QStringLiteral("/p%1.png").arg(i);
    QImage image(40 + i, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(file));
    files << file;
  }
  const QString video = picked + QStringLiteral("/broken.mp4");
  {
    QFile f(video);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Contents no decoder can read: the file must still go in as a video, with "0" for both sizes
    // and no poster, without failing the images picked alongside it.
    f.write("not a video");
  }
  files << video;
  // Offset 1 lies between "a" and "b". The first operation must then be "a" and the first image
  // must follow it, although typing left the page's caret at 2.
  host->rememberSelection({1, 1});
  await(host->insertMedias(files, true));
  const RichTextSnapshot doc = await(controller().getSnapshot());
  std::vector<Json> media;
  // Keeps embeds only, so text operations between or after the media do not shift the indexes used
  // below.
  for (const Json& op : doc.content())
    if (op["insert"].is_object()) media.push_back(op);
  ASSERT_EQ(media.size(), 3u) << doc.toJson().dump();
  EXPECT_EQ(doc.content()[0]["insert"], "a");
  EXPECT_TRUE(doc.content()[1]["insert"].contains("image"));
  EXPECT_EQ(media[0]["attributes"]["width"], "40");
  EXPECT_EQ(media[1]["attributes"]["width"], "41");
  EXPECT_EQ(media[2]["attributes"]["width"], "0");
  EXPECT_EQ(media[2]["attributes"]["height"], "0");
  EXPECT_FALSE(media[2]["attributes"].contains("poster"));
  // Canonical on both sides of the comparison; otherwise a temporary folder reached through a
  // symbolic link would break the prefix check.
  const QString folder = QDir(view.mediaDir.filePath(QStringLiteral("picked"))).canonicalPath();
  for (const QString& token : view.state->mediaRegistry()->tokens()) {
    const auto path = view.state->mediaRegistry()->pathForToken(token);
    ASSERT_TRUE(path);
    EXPECT_TRUE(QFileInfo(*path).canonicalFilePath().startsWith(folder)) << path->toStdString();
  }
  // An empty set of flags means that neither the group nor others may read the folder.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

  // Stored content naming a file elsewhere gets no token.
  const auto resolver = mediaFolderTokenResolver(view.state->mediaRegistry(), folder);
  EXPECT_EQ(resolver(files[0]), std::nullopt);
}

TEST_F(InsertHost, TheEmojiMenuOpensAtTheCaretAndInsertsThePick) {
  type("ab");
  ASSERT_TRUE(textIs("ab\n"));
  await(host->requestEmoji());
  ASSERT_EQ(pickers.opened.size(), 1u);
  EXPECT_TRUE(pickers.opened[0].placement.anchorRect.has_value());
  const RichTextSnapshot doc = await(controller().getSnapshot());
  // The caret was behind "ab", so operation 0 is that text and the emoji is operation 1.
  EXPECT_EQ(doc.content()[1]["insert"], Json({{"emoji", "smile"}})) << doc.toJson().dump();
}

TEST_F(InsertHost, APlayableVideoGoesInWithItsSizeDurationAndPoster) {
  // One second of the test pattern, 320 x 240.
  const QString clip = view.mediaDir.filePath(QStringLiteral("clip.webm"));
  // Needs gst-launch-1.0 with the VP8 and WebM elements on the machine. A missing program gives a
  // nonzero result as well, so the test fails there instead of being skipped.
  ASSERT_EQ(QProcess::execute(QStringLiteral("gst-launch-1.0"), {"-q", "videotestsrc", "num-buffers=30", "!", "vp8enc",
                                                                 "!", "webmmux", "!", "filesink", "location=" + clip}),
            0);
  await(host->insertMedias({clip}, true));
  const RichTextSnapshot doc = await(controller().getSnapshot());
  const Json& video = doc.content()[0];
  ASSERT_TRUE(video["insert"].contains("video")) << doc.toJson().dump();
  // Width and height are stored as strings, while duration and file size are numbers; comparing
  // with the wrong JSON type would fail.
  EXPECT_EQ(video["attributes"]["width"], "320");
  EXPECT_EQ(video["attributes"]["height"], "240");
  EXPECT_EQ(video["attributes"]["duration"], 1);
  EXPECT_EQ(video["attributes"]["fileSize"], QFileInfo(clip).size());
  ASSERT_TRUE(video["attributes"].contains("poster"));
  // The attribute holds a token, not a path. The registry must know it and lead to a file in the
  // host's media folder.
  const auto poster = view.state->mediaRegistry()->pathForToken(
      QString::fromStdString(video["attributes"]["poster"].get<std::string>()));
  ASSERT_TRUE(poster);
  EXPECT_TRUE(QFileInfo(*poster).canonicalFilePath().startsWith(
      QDir(view.mediaDir.filePath(QStringLiteral("picked"))).canonicalPath()));
}

TEST_F(InsertHost, WithoutARegistryMediaFail) {
  // SetUp has already given the host a registry, so it is taken away again here. The error must
  // come out of the awaited task to the caller.
  host->setMediaRegistry(nullptr);
  EXPECT_THROW(await(host->insertMedias({QStringLiteral("/nope.png")}, true)), std::runtime_error);
}

}  // namespace
}  // namespace korvella::quill

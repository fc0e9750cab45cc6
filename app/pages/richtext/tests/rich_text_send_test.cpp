// The composer's page-free decisions: the stored draft, where a send may take local media from, the toolbar's
// controls and the failure view.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "app/pages/richtext/src/rich_text_send.h"

namespace korvella::app::richtext {
namespace {

// Calls the composer's decision functions directly, with JSON content, plain input structs and
// files in a temporary folder, and without an editor page. The small builders turn JSON into
// snapshots and deltas, and the media fixture keeps one file inside the media folder and one
// beside it, so the send tests can tell a refused place from a missing file. The tables run each
// row through one function and attach a name or address to the check, so a failure tells which row
// broke.
quill::RichTextSnapshot snapshotOf(const Json& content, const std::optional<std::string>& title) {
  Json object{{"content", content}};
  if (title) object["title"] = *title;
  return quill::RichTextSnapshot(object);
}

models::RichTextDelta deltaOf(const Json& ops) { return models::RichTextDelta::fromJson(ops); }

// Both callbacks finish at once and do nothing, which leaves just the registry's mapping between
// tokens and paths.
quill::MediaResourceRegistry registry() {
  return quill::MediaResourceRegistry(
      [](const QString&, const QString&, const QString&) -> QCoro::Task<> { co_return; },
      [](const QString&) -> QCoro::Task<> { co_return; });
}

TEST(RichTextDraftValue, StoresTitleAndBodyOrNothing) {
  struct Case {
    const char* name;
    Json content;
    std::optional<std::string> title;
    // The exact JSON text expected, key order and spacing included; nullopt means no draft is to
    // be kept.
    std::optional<std::string> stored;
  };
  // A lone newline counts as an empty body: with a blank title it stores nothing, but the title "
  // Plans " is enough to have it stored.
  const Json empty = Json::array({Json{{"insert", "\n"}}});
  const std::vector<Case> cases{
      {"empty body, spaces for a title", empty, "   ", std::nullopt},
      {"empty body, no title", empty, std::nullopt, std::nullopt},
      {"title trimmed, empty body kept", empty, "  Plans ", R"({"content":[{"insert":"\n"}],"title":"Plans"})"},
      {"body without a title stores an empty title", Json::array({Json{{"insert", "hi\n"}}}), std::nullopt,
       R"({"content":[{"insert":"hi\n"}],"title":""})"},
      {"a token the registry does not know removes the draft",
       Json::array({Json{{"insert", Json{{"image", "kvl-local-media://2b0c1f9e-8a45-4b7c-9d1e-3f2a6b5c4d3e"}}}},
                    Json{{"insert", "\n"}}}),
       "t", std::nullopt},
  };
  for (const Case& c : cases) {
    // This resolver knows no token, so the last row's image has no path to be stored as, and the
    // whole draft goes, its title "t" included.
    const auto value = richTextDraftValue(snapshotOf(c.content, c.title),
                                          [](const QString&) -> std::optional<QString> { return std::nullopt; });
    EXPECT_EQ(value ? std::optional(value->toStdString()) : std::nullopt, c.stored) << c.name;
  }
  // Without a snapshot there is no token to look up, so an empty resolver will do.
  EXPECT_FALSE(richTextDraftValue(std::nullopt, {}));
}

TEST(RichTextDraftValue, AnImageTokenIsStoredAsItsFilePath) {
  auto media = registry();
  // No file is created here: the draft needs the token's path, not the file behind it.
  const QString token = media.registerPath(QStringLiteral("/media/a.png"), QStringLiteral("image/png"));
  const auto value = richTextDraftValue(
      snapshotOf(Json::array({Json{{"insert", Json{{"image", token.toStdString()}}}}, Json{{"insert", "\n"}}}), ""),
      [&](const QString& t) { return media.pathForToken(t); });
  ASSERT_TRUE(value);
  EXPECT_TRUE(value->contains(QStringLiteral("\"image\":\"/media/a.png\""))) << value->toStdString();
}

// Both files really exist, so when the outside one is refused, its place is the reason. Google
// Test builds a new fixture for each test, so neither tokens nor deleted files carry over to the
// next one.
class RichTextSendMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("media")));
    inside = folder.filePath(QStringLiteral("media/a.png"));
    outside = folder.filePath(QStringLiteral("elsewhere.png"));
    for (const QString& path : {inside, outside}) {
      // The file is closed when f leaves the loop body, so its bytes are written before a test
      // looks at it.
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("png");
    }
  }
  QTemporaryDir folder;
  QString inside, outside;
  quill::MediaResourceRegistry media = registry();
};

TEST_F(RichTextSendMediaTest, OnlyRemoteKnownTokensAndMediaFolderFilesAreAvailable) {
  const QString token = media.registerPath(inside, QStringLiteral("image/png"));
  const RichTextSendMedia send(&media, folder.filePath(QStringLiteral("media")));
  // The path through "media/.." begins with the media folder's own path yet ends at elsewhere.png,
  // so comparing the start of the text would wrongly accept it. "gone.png" lies in the right
  // folder but has no file. The unknown token is well formed but was not registered here.
  const std::vector<std::pair<QString, bool>> cases{
      {QStringLiteral("https://cdn.example/a.png"), true},
      {QStringLiteral("http://cdn.example/a.png"), true},
      {token, true},
      {QStringLiteral("kvl-local-media://2b0c1f9e-8a45-4b7c-9d1e-3f2a6b5c4d3e"), false},
      {inside, true},
      {outside, false},  // exists, but the user never picked it into the media folder
      {folder.filePath(QStringLiteral("media/../elsewhere.png")), false},
      {folder.filePath(QStringLiteral("media/gone.png")), false},
  };
  for (const auto& [address, available] : cases)
    EXPECT_EQ(send.localMediaAvailable(address), available) << address.toStdString();
  // The same token was available above; without a registry nothing can turn it into a path.
  EXPECT_FALSE(RichTextSendMedia(nullptr, {}).localMediaAvailable(token));
}

TEST_F(RichTextSendMediaTest, ADeletedFileOrAPosterOutsideStopsTheSend) {
  const RichTextSendMedia send(&media, folder.filePath(QStringLiteral("media")));
  const Json text{{"insert", "hi\n"}};
  // Text alone names no local file, so there is nothing that could be missing.
  EXPECT_TRUE(send.localMediaFilesExist(deltaOf(Json::array({text}))));
  EXPECT_TRUE(
      send.localMediaFilesExist(deltaOf(Json::array({Json{{"insert", Json{{"image", inside.toStdString()}}}}}))));
  // The video is remote and would pass, so the refusal comes from its poster: attributes are
  // searched for local files as well as inserts.
  const Json video{{"insert", Json{{"video", "https://cdn.example/v.mp4"}}},
                   {"attributes", Json{{"poster", outside.toStdString()}}}};
  EXPECT_FALSE(send.localMediaFilesExist(deltaOf(Json::array({video}))));
  // The same delta passed a few lines earlier. The answer follows the disk at the time of the
  // call, not an earlier check.
  QFile::remove(inside);
  EXPECT_FALSE(
      send.localMediaFilesExist(deltaOf(Json::array({Json{{"insert", Json{{"image", inside.toStdString()}}}}}))));
}

TEST_F(RichTextSendMediaTest, TheUploadResolverHandsOnlyMediaFolderFiles) {
  const QString token = media.registerPath(inside, QStringLiteral("image/png"));
  const RichTextSendMedia send(&media, folder.filePath(QStringLiteral("media")));
  const auto byToken = send.fileForUpload(token);
  ASSERT_TRUE(byToken);
  // The resolver gives the canonical path, so comparing with "inside" itself would fail where the
  // temporary folder is reached through a symbolic link.
  EXPECT_EQ(byToken->path, QFileInfo(inside).canonicalFilePath());
  EXPECT_EQ(byToken->mimeType, QStringLiteral("image/png"));
  EXPECT_TRUE(send.fileForUpload(inside));
  EXPECT_FALSE(send.fileForUpload(outside));
  // A remote address is available to a send, as the table above shows, but it has no local file to
  // upload.
  EXPECT_FALSE(send.fileForUpload(QStringLiteral("https://cdn.example/a.png")));
}

TEST(LocalMediaTokensInDelta, FirstSeenOrderWithoutRepeats) {
  const std::string a = "kvl-local-media://aaaaaaaa-8a45-4b7c-9d1e-3f2a6b5c4d3e";
  const std::string b = "kvl-local-media://bbbbbbbb-8a45-4b7c-9d1e-3f2a6b5c4d3e";
  // The first op gives b from the video and then a from its poster. The next op repeats b, the
  // https image is no token and the text holds none, so the result is b, a.
  const Json ops = Json::array({Json{{"insert", Json{{"video", b}}}, {"attributes", Json{{"poster", a}}}},
                                Json{{"insert", Json{{"image", b}}}}, Json{{"insert", Json{{"image", "https://x/y"}}}},
                                Json{{"insert", "text\n"}}});
  EXPECT_EQ(localMediaTokensInDelta(deltaOf(ops)), (QStringList{QString::fromStdString(b), QString::fromStdString(a)}));
}

TEST(RichTextToolbarControls, RowsByLayoutModeAndState) {
  // Writes a row as one string, "+" for enabled and "-" for disabled, so order, presence and state
  // are compared together.
  const auto names = [](const std::vector<ToolbarControl>& controls) {
    QStringList out;
    for (const auto& c : controls) out << c.name + (c.enabled ? "+" : "-");
    return out.join(' ').toStdString();
  };
  struct Case {
    const char* name;
    ToolbarInputs in;
    const char* row;
  };
  // The inputs go by position. Read against the row names, the fourth is true while loading or
  // failed, the fifth false when the title has focus and the sixth true when nothing is written.
  // So "edit mode" has "confirm-" because it is empty, and "edit mode, failed" has it despite its
  // content, while cancel stays enabled in both. The mobile row leaves out channel although its
  // second input is true.
  const std::vector<Case> cases{
      {"loading", {true, true, false, true, true, true}, "emoji- mention- channel- image- send-"},
      {"ready, empty", {true, true, false, false, true, true}, "emoji+ mention+ channel+ image+ send-"},
      {"ready, written", {true, true, false, false, true, false}, "emoji+ mention+ channel+ image+ send+"},
      {"no community: no channel", {true, false, false, false, true, false}, "emoji+ mention+ image+ send+"},
      {"title focused keeps send", {true, true, false, false, false, false}, "emoji- mention- channel- image- send+"},
      {"edit mode", {true, false, true, false, true, true}, "emoji+ mention+ image+ cancel+ confirm-"},
      {"edit mode, failed", {true, false, true, true, true, false}, "emoji- mention- image- cancel+ confirm-"},
      {"mobile",
       {false, true, false, false, true, false},
       "emoji+ mention+ image+ format+ outdent+ indent+ more+ send+"},
  };
  for (const Case& c : cases) EXPECT_EQ(names(richTextToolbarControls(c.in)), c.row) << c.name;
}

// The mobile row's area under it: a panel's button shows its panel or, tapped again, the keyboard; the area keeps
// the keyboard's place for the keyboard and for every item but nothing.
TEST(RichTextToolbarItems, PanelButtonsAndTheAreaUnderTheRow) {
  using I = ToolbarItem;
  struct Case {
    I current, tapped, next;
  };
  // Going from emoji to more switches panels directly; the keyboard comes back just when the open
  // panel's own button is tapped.
  for (const Case& c : {Case{I::unknown, I::emoji, I::emoji}, Case{I::keyboard, I::fontStyle, I::fontStyle},
                        Case{I::emoji, I::emoji, I::keyboard}, Case{I::emoji, I::more, I::more},
                        Case{I::image, I::image, I::keyboard}})
    EXPECT_EQ(toggledToolbarItem(c.current, c.tapped), c.next) << toolbarItemName(c.current).toStdString();
  struct Shown {
    I current;
    bool keyboardVisible, shown;
  };
  // Having the keyboard as current item does not open the area by itself: {keyboard, false} is
  // hidden and {keyboard, true} shown. A panel such as fontStyle holds it open with the keyboard
  // down.
  for (const Shown& c : {Shown{I::unknown, false, false}, Shown{I::keyboard, false, false},
                         Shown{I::keyboard, true, true}, Shown{I::unknown, true, true}, Shown{I::fontStyle, false, true},
                         Shown{I::mention, false, true}})
    EXPECT_EQ(toolbarPanelAreaShown(c.current, c.keyboardVisible), c.shown) << toolbarItemName(c.current).toStdString();
  // Each item's name must lead back to the same item. The list is written by hand, so a new item
  // has to be added here to be covered.
  for (I item : {I::unknown, I::keyboard, I::fontStyle, I::emoji, I::image, I::more, I::mention, I::channel})
    EXPECT_EQ(toolbarItemNamed(toolbarItemName(item)), item);
  // A name that matches no item gives unknown rather than an error.
  EXPECT_EQ(toolbarItemNamed(QStringLiteral("sticker")), I::unknown);
}

TEST(RichTextInputFailure, TextAndButtonByStage) {
  using Stage = quill::RichTextWebViewFailureStage;
  // One failure object is reused and just its stage changes, so the differences in text and retry
  // below come from the stage alone.
  quill::RichTextWebViewFailure failure;
  failure.stage = Stage::navigation;
  EXPECT_EQ(richTextInputFailureText(failure), QStringLiteral("The editor failed to load. (navigation)"));
  EXPECT_TRUE(richTextInputFailureOffersRetry(failure));
  failure.stage = Stage::unsupportedBrowser;
  EXPECT_FALSE(richTextInputFailureOffersRetry(failure));
  failure.stage = Stage::runtimeMissing;
  EXPECT_EQ(richTextInputFailureText(failure), QStringLiteral("WebView2 Runtime is required for rich text editing."));
}

}  // namespace
}  // namespace korvella::app::richtext

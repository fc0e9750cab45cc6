// The local media registry: tokens for picked paths and pasted bytes, their object URLs and their release.
#include <gtest/gtest.h>

#include "quill_editor/controller/rich_text_transport.h"
#include "quill_editor/media/media_resource_registry.h"
#include "tools/testing/await.h"

namespace korvella::quill {
namespace {

using korvella::testing::await;

// Pads the number with zeros to twelve decimal digits, so uuid(7) is
// 00000000-0000-4000-8000-000000000007. The fixed 4 and 8 are the version and variant digits of a
// version 4 UUID, which the registry's format check needs.
QString uuid(int n) { return QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); }

// Gives the registry host callbacks that log instead of acting: a registration is kept as "token
// url", a revocation as the bare token. The counter is raised before use, so the first id in a
// test is uuid(1) and expected ids follow the order of registrations. The lambdas capture this, so
// the registry is declared last: the fields they use are built before it and outlive it.
class Registry : public ::testing::Test {
 protected:
  int next = 0;
  QStringList registered, revoked;
  bool failRegistration = false;
  MediaResourceRegistry registry{
      [this](const QString& token, const QString& url, const QString&) -> QCoro::Task<> {
        // Throws before the append, so a refused registration leaves no line in the log. The
        // exception is held by the coroutine and comes out where the task is awaited.
        if (failRegistration) throw std::runtime_error("host gone");
        registered << token + QLatin1Char(' ') + url;
        co_return;
      },
      [this](const QString& token) -> QCoro::Task<> {
        revoked << token;
        co_return;
      },
      [this] { return uuid(++next); }};
};

// The returned token carries the scheme, but lookups take it with or without, and registering the
// same path again gives back the first token instead of drawing a new id.
TEST_F(Registry, TokensNormaliseAndPathsKeepTheirToken) {
  const QString token = registry.registerPath(QStringLiteral("/m/a.png"), QStringLiteral("image/png"));
  EXPECT_EQ(token, QStringLiteral("kvl-local-media://") + uuid(1));
  EXPECT_EQ(registry.registerPath(QStringLiteral("/m/a.png")), token);
  EXPECT_EQ(registry.pathForToken(uuid(1)), QStringLiteral("/m/a.png"));
  EXPECT_EQ(registry.pathForToken(token), QStringLiteral("/m/a.png"));
  // The second id has version digit 6 and the third has variant digit c, so neither counts as a
  // version 4 UUID. A malformed token is answered with false, not with an exception.
  for (const char* bad : {"kvl-local-media://not-a-uuid", "kvl-local-media://00000000-0000-6000-8000-000000000001",
                          "00000000-0000-4000-c000-000000000001", ""}) {
    EXPECT_FALSE(registry.contains(QString::fromLatin1(bad))) << bad;
  }
  // A token made from a path holds no bytes, so reading it ends in nullopt and callers must go
  // through the path.
  EXPECT_EQ(await(registry.readBytes(token)), std::nullopt);
  // A MIME type given later replaces the stored one.
  registry.registerPath(QStringLiteral("/m/a.png"), QStringLiteral("image/webp"));
  EXPECT_EQ(registry.lookup(token)->mimeType, QStringLiteral("image/webp"));
}

TEST_F(Registry, GeneratorFaults) {
  // Path registration needs neither host callback, so both may be left out here.
  MediaResourceRegistry broken({}, {}, [] { return QStringLiteral("nope"); });
  EXPECT_THROW(broken.registerPath(QStringLiteral("/a")), StateError);
  // With a generator stuck on uuid(7), the first path takes the id. The second finds it in use and
  // must end in an error, neither looping for good nor taking over the entry of the first path.
  MediaResourceRegistry stuck({}, {}, [] { return uuid(7); });
  stuck.registerPath(QStringLiteral("/a"));
  try {
    stuck.registerPath(QStringLiteral("/b"));
    ADD_FAILURE() << "a taken id was reused";
  } catch (const StateError& e) {
    EXPECT_STREQ(e.what(), "Local media token generator did not return a unique UUID.");
  }
}

TEST_F(Registry, PastesCountObjectUrlsAndFileUnderClipboard) {
  const QString a = await(registry.registerBlob("12345", QStringLiteral("a.png"), QStringLiteral("image/png")));
  const QString b = await(registry.registerBytes("xy", QStringLiteral("b.gif"), QStringLiteral("image/gif")));
  // The URL is made of a running counter, the byte count and the MIME type: "12345" is the first
  // paste with 5 bytes, giving 1-5-image/png, and "xy" the second with 2, giving 2-2-image/gif.
  // The host is handed the bare id without the scheme.
  EXPECT_EQ(registered, (QStringList{uuid(1) + QStringLiteral(" blob:memory/1-5-image/png"),
                                     uuid(2) + QStringLiteral(" blob:memory/2-2-image/gif")}));
  EXPECT_EQ(registry.draftStore().recordCount(), 2);
  EXPECT_EQ(await(registry.readBytes(a)), QByteArray("12345"));
  EXPECT_EQ(registry.pathForToken(b), std::nullopt);
  EXPECT_EQ(registry.lookup(b)->draftKey, QStringLiteral("clipboard"));
}

// The host's error reaches the caller unchanged, and the entry is gone from both the token list
// and the draft store, so a failed paste can't leave bytes behind.
TEST_F(Registry, AFailedRegistrationLeavesNothing) {
  failRegistration = true;
  EXPECT_THROW(await(registry.registerBlob("1", QStringLiteral("a"), QStringLiteral("image/png"))), std::runtime_error);
  EXPECT_TRUE(registry.tokens().isEmpty());
  EXPECT_EQ(registry.draftStore().recordCount(), 0);
}

TEST_F(Registry, DeletingFreesThePath) {
  const QString token = registry.registerPath(QStringLiteral("/m/v.mp4"));
  const QString pasted = await(registry.registerBlob("1", QStringLiteral("a"), QStringLiteral("image/png")));
  // One list may mix kinds: the path token and the paste are removed, and the unknown entry is
  // passed over without stopping the rest. The revoke log then holds just uuid(2), because the
  // path never had an object URL.
  await(registry.deleteTokens(QStringLiteral("clipboard"), {token, pasted, QStringLiteral("junk")}));
  EXPECT_FALSE(registry.contains(token));
  EXPECT_EQ(revoked, QStringList{uuid(2)});
  EXPECT_EQ(registry.draftStore().recordCount(), 0);
  // The path's link to its old token went with the deletion, so it draws a fresh id: 1 was the
  // path, 2 the paste, 3 is this one.
  EXPECT_EQ(registry.registerPath(QStringLiteral("/m/v.mp4")), QStringLiteral("kvl-local-media://") + uuid(3));
}

TEST_F(Registry, RevokeThenRebindGivesTheNextCounter) {
  const QString path = registry.registerPath(QStringLiteral("/m/a.png"));
  const QString pasted = await(registry.registerBlob("abc", QStringLiteral("a.png"), QStringLiteral("image/png")));
  await(registry.revokeObjectUrls());
  EXPECT_EQ(revoked, QStringList{uuid(2)});
  const auto kept = registry.lookup(pasted);
  // Revoking drops the URL but keeps the bytes, and the rebind below depends on them.
  EXPECT_FALSE(kept->objectUrl.has_value());
  EXPECT_EQ(kept->bytes, QByteArray("abc"));
  await(registry.rebindObjectUrls({pasted}));
  // The paste took counter 1 and the rebind takes 2, while the 3 is the length of "abc". The URL
  // is new but the token stays, so documents that hold it remain valid.
  EXPECT_EQ(registry.lookup(pasted)->objectUrl, QStringLiteral("blob:memory/2-3-image/png"));
  try {
    await(registry.rebindObjectUrls({path}));
    ADD_FAILURE() << "a path-backed token was rebound";
  } catch (const StateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot rebind media token " + uuid(1).toStdString() + " without bytes.");
  }
  registry.clear();
  EXPECT_FALSE(registry.contains(pasted));
}

}  // namespace
}  // namespace korvella::quill

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "quill_editor/media/pasted_media.h"

namespace korvella::quill {
namespace {

TEST_F(Registry, PastedMediaBecomeOwnerOnlyFilesRegisteredByPath) {
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("richtext_media"));
  // The name tries to climb two folders and has an upper-case extension. The file must still land
  // directly in the given folder, with a lower-case .png ending. The folder does not exist yet, so
  // the call has to create it.
  const QString token =
      storePastedMedia(registry, folder, "PNGDATA", QStringLiteral("../../evil name.PNG"), QStringLiteral("image/png"));
  const auto path = registry.pathForToken(token);
  ASSERT_TRUE(path);
  EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(folder).absoluteFilePath());
  EXPECT_TRUE(path->endsWith(QLatin1String(".png")));
  QFile file(*path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "PNGDATA");
  // In Qt's permission flags the lowest hex digit is for others and the next for the group, so the
  // mask 0x0077 picks out those two and ignores the owner's bits.
  EXPECT_EQ(QFile::permissions(folder) & 0x0077, QFileDevice::Permissions());  // nothing for group or others
  EXPECT_EQ(registry.lookup(token)->mimeType, QStringLiteral("image/png"));
}

TEST_F(Registry, ARetryRebindsOnlyByteBackedTokens) {
  const QString path = registry.registerPath(QStringLiteral("/m/a.png"));
  const QString pasted = await(registry.registerBlob("abc", QStringLiteral("a.png"), QStringLiteral("image/png")));
  const QString poster = await(registry.registerBlob("p", QStringLiteral("p.png"), QStringLiteral("image/png")));
  // Tokens are gathered from image inserts and from the poster attribute, in document order. The
  // path token is left out for lack of bytes and the https video for not being local. Plain text
  // that merely looks like a token and an entry that is not an object are skipped without an
  // error.
  const Json content = Json::array({
      {{"insert", {{"image", path.toStdString()}}}},
      {{"insert", {{"image", pasted.toStdString()}}}},
      {{"insert", {{"video", "https://cdn.example/v.mp4"}}}, {"attributes", {{"poster", poster.toStdString()}}}},
      {{"insert", "kvl-local-media://" + uuid(9).toStdString()}},
      "junk",
  });
  EXPECT_EQ(byteBackedTokensOf(content, registry), (QStringList{pasted, poster}));
}

}  // namespace
}  // namespace korvella::quill

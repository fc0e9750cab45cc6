// The runtime loader's cache and its loopback server, over real sockets and a real cache folder.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTemporaryFile>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpSocket>

#include "quill_editor/media/media_resource_registry.h"
#include "quill_editor/runtime/runtime_loader.h"
#include "tools/testing/await.h"

namespace korvella::quill {
namespace {

using korvella::testing::await;

// The end of a range is inclusive, so 1000 bytes end at 999. A suffix of 200 starts at 1000 - 200
// = 800, and a suffix of 2000 is cut to the whole content. An end of 5000 is cut to 999, but a
// start of 1000 lies past the last byte and gives 416, as do a reversed range, an empty one and a
// list of ranges.
TEST(ByteRanges, OfAThousandBytes) {
  struct Row {
    const char* header;
    int status;
    qint64 start, end;
  };
  const Row rows[] = {
      {"bytes=0-", 206, 0, 999},     {"bytes=-200", 206, 800, 999}, {"bytes=-2000", 206, 0, 999},
      {"bytes=0-5000", 206, 0, 999}, {" bytes=10-19 ", 206, 10, 19}, {"bytes=1000-", 416, 0, 0},
      {"bytes=500-100", 416, 0, 0},  {"bytes=-", 416, 0, 0},        {"bytes=-0", 416, 0, 0},
      {"bytes=0-1,5-9", 416, 0, 0},  {"items=0-1", 416, 0, 0},
  };
  for (const auto& row : rows) {
    const auto r = resolveByteRange(QByteArray(row.header), 1000);
    EXPECT_EQ(r.status, row.status) << row.header;
    // Start and end have a meaning only with 206; the zeros in the 416 rows are fillers and are
    // not compared.
    if (row.status == 206) EXPECT_EQ(std::pair(r.start, r.end), std::pair(row.start, row.end)) << row.header;
  }
  // Without a header the whole content is the answer, even where a range would fail. Content of
  // length zero has no byte to offer, so even "bytes=0-" gives 416.
  EXPECT_EQ(resolveByteRange(std::nullopt, 1000).status, 200);
  EXPECT_EQ(resolveByteRange(QByteArray("bytes=0-"), 0).status, 416);
}

TEST(ContentTypes, ByEndingAndStoredType) {
  // The ending is matched without regard to case, and an unknown ending falls back to
  // application/octet-stream.
  EXPECT_EQ(contentTypeFor(QStringLiteral("/A/INDEX.HTML")), "text/html; charset=utf-8");
  EXPECT_EQ(contentTypeFor(QStringLiteral("x.mjs")), "text/javascript; charset=utf-8");
  EXPECT_EQ(contentTypeFor(QStringLiteral("x.mov")), "video/quicktime");
  EXPECT_EQ(contentTypeFor(QStringLiteral("x.bin")), "application/octet-stream");
  EXPECT_EQ(contentTypeForMimeOrPath(QStringLiteral("video/mp4"), QStringLiteral("a.webm")), "video/mp4");
  // A stored type counts only when both halves are there. "video/" has no subtype and "/mp4" no
  // type, so in both cases the ending of the path decides.
  EXPECT_EQ(contentTypeForMimeOrPath(QStringLiteral("video/"), QStringLiteral("a.webm")), "video/webm");
  EXPECT_EQ(contentTypeForMimeOrPath(QStringLiteral("/mp4"), QStringLiteral("a.webm")), "video/webm");
  EXPECT_EQ(contentTypeForMimeOrPath(std::nullopt, QStringLiteral("a.png")), "image/png");
}

TEST(AssetAddresses, ResolveUnderTheBaseFolder) {
  // The last folder of the base is kept whether or not it ends in a slash. Plain URL resolution
  // would replace "editor" in the first row, giving /runtime.js.
  const std::pair<const char*, const char*> rows[] = {
      {"https://app.example/editor", "https://app.example/editor/runtime.js"},
      {"https://app.example/editor/", "https://app.example/editor/runtime.js"},
      {"", "/runtime.js"},
  };
  for (const auto& [base, resolved] : rows) {
    EXPECT_EQ(resolveAssetUriAgainstBase(QString::fromLatin1(base), QStringLiteral("runtime.js")).toString(),
              QString::fromLatin1(resolved));
  }
  EXPECT_TRUE(runWebBrowserPreflight().ok);
}

TEST(IndexPatch, PolicyAndScriptsAfterTheTitleOnce) {
  const QString policy = buildContentSecurityPolicy(QStringLiteral("N0nce"));
  // Splitting at the separator counts the directives, so adding or dropping one has to be matched
  // here.
  EXPECT_EQ(policy.split(QStringLiteral("; ")).size(), 11);
  EXPECT_TRUE(policy.startsWith(QStringLiteral("default-src 'self'; script-src 'self' 'nonce-N0nce'; style-src")));
  EXPECT_TRUE(policy.endsWith(QStringLiteral("base-uri 'none'; form-action 'none'")));
  const QString page = QStringLiteral(
      "<head><title>Korvella Rich Text</title><script crossorigin=\"anonymous\" src=\"r.js\"></script></head>");
  const QString once = patchRuntimeIndexHtml(page, QStringLiteral("n"), QStringLiteral("#101010"),
                                             QStringLiteral("window.__QV_RICHTEXT_EMOJI_DEFINITIONS__=[];"),
                                             QStringLiteral("(function injectKorvellaRichTextBridge() {})();"));
  // The patched page is patched again with another nonce and colour. The second pass must replace
  // what the first put in: one policy and one bridge script remain, and the old colour is gone.
  const QString twice = patchRuntimeIndexHtml(once, QStringLiteral("m"), QStringLiteral("#202020"),
                                              QStringLiteral("window.__QV_RICHTEXT_EMOJI_DEFINITIONS__=[];"),
                                              QStringLiteral("(function injectKorvellaRichTextBridge() {})();"));
  EXPECT_FALSE(once.contains(QStringLiteral("crossorigin")));
  EXPECT_TRUE(once.contains(QStringLiteral("<script nonce=\"n\">window.__QV_RICHTEXT_EMOJI_DEFINITIONS__=[];</script>")));
  EXPECT_EQ(twice.count(QStringLiteral("Content-Security-Policy")), 1);
  EXPECT_EQ(twice.count(QStringLiteral("injectKorvellaRichTextBridge")), 1);
  EXPECT_TRUE(twice.contains(QStringLiteral("background:#202020!important")));
  EXPECT_FALSE(twice.contains(QStringLiteral("#101010")));
  // A page with another title is handed back unchanged.
  EXPECT_EQ(patchRuntimeIndexHtml(QStringLiteral("<title>Other</title>"), QStringLiteral("n"), {}, {}, {}),
            QStringLiteral("<title>Other</title>"));
}

// A reply taken apart for the checks. The status stays 0 if no status line could be read, and when
// a header is repeated the last value wins.
struct Response {
  int status = 0;
  QMap<QByteArray, QByteArray> headers;  // lower-case names
  QByteArray body;
  QByteArray raw;
};

// One request over a raw socket, as any local process could send it.
Response rawRequest(quint16 port, const QByteArray& request, bool expectBody = true) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  QByteArray raw;
  QEventLoop loop;
  // An upper limit of five seconds on the wait. When it strikes, the loop ends without an error
  // and the response is parsed from whatever has arrived, so a silent server shows up as a failed
  // status check.
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  // The request is written once the connection stands; connectToHost returns before that.
  QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] { socket.write(request); });
  QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
  QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
    // A reply can come in several pieces, so they are gathered and the end is looked for anew
    // after each one.
    raw += socket.readAll();
    const qsizetype end = raw.indexOf("\r\n\r\n");
    if (end < 0) return;
    // The leading line break ties the match to the start of a header line, so a longer name that
    // merely ends in content-length does not count.
    const QRegularExpression length(QStringLiteral("(?i)\r\ncontent-length: *(\\d+)"));
    const auto m = length.match(QString::fromLatin1(raw.left(end)));
    // A HEAD reply announces a length but sends no body. The caller then passes expectBody as
    // false, and the wait ends with the headers, as it also does when no length is given.
    const qint64 want = expectBody && m.hasMatch() ? m.captured(1).toLongLong() : 0;
    // The four bytes are the blank line after the headers. With the headers ending at 100 and a
    // length of 10, the reply is complete at 114 bytes.
    if (raw.size() - end - 4 >= want) loop.quit();
  });
  loop.exec();
  Response r;
  r.raw = raw;
  const qsizetype end = raw.indexOf("\r\n\r\n");
  // Splitting at the line feed leaves a carriage return at the line ends, which the trimming of
  // the header values below removes. The status is the second word of the first line, 206 in
  // "HTTP/1.1 206 Partial Content".
  const QList<QByteArray> lines = raw.left(end).split('\n');
  if (!lines.isEmpty()) r.status = lines[0].split(' ').value(1).toInt();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    // Names are stored in lower case because HTTP does not distinguish case in them; lookups in
    // the tests must use lower case too.
    if (colon > 0) r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
  }
  r.body = raw.mid(end + 4);
  return r;
}

// Gives each test fresh folders for the packaged assets, the cache and the media, plus one file
// outside the media folder. Loaders built from source() read through this object, so they must not
// outlive it.
class Loopback : public ::testing::Test {
 protected:
  Loopback() {
    QDir(assets.path()).mkpath(QStringLiteral("runtime/images"));
    write(QStringLiteral("runtime/index.html"),
          "<html><head><title>Korvella Rich Text</title><script defer src=\"runtime.js\"></script></head><body></body></html>");
    write(QStringLiteral("runtime/runtime-version.json"), " {\"v\":1}\n");
    write(QStringLiteral("runtime/runtime.js"), "console.log(1)");
    write(QStringLiteral("runtime/README.md"), "notes");
    write(QStringLiteral("emoji/smile.png"), "PNG");
    QDir(media.path()).mkpath(QStringLiteral("."));
    QFile f(media.filePath(QStringLiteral("clip.bin")));
    f.open(QIODevice::WriteOnly);
    QByteArray bytes(1000, '\0');
    // The byte value follows from its offset and repeats every 251 bytes, so the first byte of a
    // partial reply shows whether it was cut at the right place. At offset 800 it is 800 - 3 * 251
    // = 47.
    for (int i = 0; i < 1000; ++i) bytes[i] = char(i % 251);
    f.write(bytes);
    f.close();
    // Opening for writing is enough to create the file with no bytes in it; the temporary object
    // closes it again at the end of the line.
    QFile(media.filePath(QStringLiteral("empty.webm"))).open(QIODevice::WriteOnly);
    outside.open();
    outside.write("secret");
    // The file stays open for the whole test, so its bytes must be flushed for another reader to
    // find them on disk.
    outside.flush();
  }

  void write(const QString& rel, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(assets.filePath(rel)).absolutePath());
    QFile f(assets.filePath(rel));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }

  // The three callables list the runtime's files, read one of them, and read an emoji picture. A
  // read of something absent throws, which is how a loader learns of a missing asset.
  RuntimeAssetSource source() {
    return {[] {
              return QStringList{QStringLiteral("README.md"), QStringLiteral("index.html"),
                                 QStringLiteral("runtime-version.json"), QStringLiteral("runtime.js")};
            },
            [this](const QString& key) { return read(QStringLiteral("runtime/") + key); },
            [this](const QString& key) {
              ++emojiReads;
              // Lets a test break the emoji copy while the runtime's own files can still be read.
              if (failEmoji) throw std::runtime_error("gone");
              // The folder part of the key is dropped: "assets/images/emoji/smile.png" is read
              // from "emoji/smile.png" in the asset folder.
              return read(QStringLiteral("emoji/") + QFileInfo(key).fileName());
            }};
  }
  QByteArray read(const QString& rel) {
    QFile f(assets.filePath(rel));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing " + rel.toStdString());
    return f.readAll();
  }

  RuntimeLoadOptions options(int emojiCount = 1) {
    RuntimeLoadOptions o;
    o.bootstrap.token = QStringLiteral("tok");
    o.nonce = QStringLiteral("nonce1");
    // A higher count lists the same picture again, so the number of emoji changes without another
    // file being needed.
    for (int i = 0; i < emojiCount; ++i) o.emoji.push_back({QStringLiteral("smile"), QStringLiteral("assets/images/emoji/smile.png")});
    return o;
  }

  // A request for a path under the load's own secret, as its page makes it.
  QByteArray get(const NativeRuntimeLoader& l, const QByteArray& path, const QByteArray& extra = {},
                 const QByteArray& method = "GET") {
    return raw(l, '/' + l.loadSecret() + path, extra, method);
  }
  // Takes the path as it stands, without the load's secret in front, for the shared runtime
  // addresses and for paths that should be refused. The required Host and secret headers are
  // filled in.
  QByteArray raw(const NativeRuntimeLoader& l, const QByteArray& path, const QByteArray& extra = {},
                 const QByteArray& method = "GET") {
    // The last line break closes the header block, so extra must be empty or whole header lines
    // that each end in their own line break.
    return method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(l.port()) + "\r\n" +
           QByteArray(kLoadSecretHeader) + ": " + l.requestSecret() + "\r\n" + extra + "\r\n";
  }

  QTemporaryDir assets, cache, media;
  QTemporaryFile outside;
  // Members are initialised in the order they are declared, so cache must stay above this line,
  // which asks it for its path.
  QString cacheFolder = cache.filePath(QStringLiteral("richtext_webview_runtime"));
  bool failEmoji = false;
  int emojiReads = 0;
  // Both callbacks finish at once and do nothing.
  MediaResourceRegistry registry{[](const QString&, const QString&, const QString&) -> QCoro::Task<> { co_return; },
                                 [](const QString&) -> QCoro::Task<> { co_return; }};
};

TEST_F(Loopback, TheCacheIsReusedUntilVersionOrEmojiCountChanges) {
  NativeRuntimeLoader loader(cacheFolder, media.path(), source());
  // The server cannot start before this loader has materialized its runtime; doing it in the wrong
  // order is reported as a StateError.
  EXPECT_THROW(await(loader.startLocalServer(registry)), StateError);
  await(loader.materializeRuntimeToCache(options()));
  // The three are index.html, runtime-version.json and runtime.js. README.md is listed by the
  // source but left out, and the emoji picture is copied without entering this count.
  EXPECT_EQ(loader.copiedFiles(), 3);
  EXPECT_FALSE(QFile::exists(cacheFolder + QStringLiteral("/README.md")));
  EXPECT_TRUE(QFile::exists(cacheFolder + QStringLiteral("/images/emoji/smile.png")));
  QFile stamp(cacheFolder + QStringLiteral("/.materialize-stamp"));
  ASSERT_TRUE(stamp.open(QIODevice::ReadOnly));
  // The version file was written with a space in front and a line break behind. The stamp holds
  // its trimmed text and the emoji count, so spacing around the version does not matter.
  EXPECT_EQ(stamp.readAll(), "{\"v\":1}\nemojiCount=1\n");
  await(loader.materializeRuntimeToCache(options()));
  EXPECT_EQ(loader.copiedFiles(), 0);
  // Two emoji no longer match the "emojiCount=1" in the stamp, so the runtime files are copied
  // again although the version is the same.
  await(loader.materializeRuntimeToCache(options(2)));
  EXPECT_EQ(loader.copiedFiles(), 3);
  write(QStringLiteral("runtime/runtime-version.json"), "{\"v\":2}");
  // The count now matches, so the changed version alone causes this copy.
  await(loader.materializeRuntimeToCache(options(2)));
  EXPECT_EQ(loader.copiedFiles(), 3);
}

TEST_F(Loopback, AFailingEmojiCopyLeavesNoStamp) {
  failEmoji = true;
  NativeRuntimeLoader loader(cacheFolder, media.path(), source());
  // The failed picture does not make the call fail, and the editor page is still put in place. The
  // absent stamp is what marks the cache as incomplete.
  await(loader.materializeRuntimeToCache(options()));
  EXPECT_TRUE(QFile::exists(cacheFolder + QStringLiteral("/index.html")));
  EXPECT_FALSE(QFile::exists(cacheFolder + QStringLiteral("/.materialize-stamp")));
  failEmoji = false;
  await(loader.materializeRuntimeToCache(options()));
  // Without a stamp the next run copies everything again, including the files that were already
  // there, and then writes the stamp.
  EXPECT_EQ(loader.copiedFiles(), 3);
  EXPECT_TRUE(QFile::exists(cacheFolder + QStringLiteral("/.materialize-stamp")));
}

TEST_F(Loopback, OneServerAnswersOnlyItsBrowserAndEachLoadOnlyItsOwnPage) {
  NativeRuntimeLoader a(cacheFolder, media.path(), source());
  NativeRuntimeLoader b(cacheFolder, media.path(), source());
  // Both loads use one cache folder but carry different tokens, so a mix-up between their pages
  // would show in the token each page contains.
  await(a.materializeRuntimeToCache(options()));
  auto second = options();
  second.bootstrap.token = QStringLiteral("other");
  await(b.materializeRuntimeToCache(second));
  const QString url = await(a.startLocalServer(registry));
  await(b.startLocalServer(registry));
  // One port means both loads are answered by the same server. The load secret at the front of the
  // path is what tells them apart.
  EXPECT_EQ(a.port(), b.port());
  EXPECT_NE(a.loadSecret(), b.loadSecret());
  EXPECT_EQ(url, QStringLiteral("http://127.0.0.1:%1/%2/index.html").arg(a.port()).arg(QString(a.loadSecret())));

  const Response page = rawRequest(a.port(), get(a, "/"));
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.headers.value("content-type"), "text/html; charset=utf-8");
  // The page carries the token of its load, so the browser is told not to store it.
  EXPECT_EQ(page.headers.value("cache-control"), "no-store");
  EXPECT_TRUE(page.body.contains("var token = \"tok\";")) << page.raw.toStdString();
  EXPECT_TRUE(rawRequest(b.port(), get(b, "/index.html")).body.contains("var token = \"other\";"));

  // The page's script comes from the runtime's shared address, the same for every load, kept by the browser.
  static const QRegularExpression script(QStringLiteral(R"#(src="(/r/[0-9a-f]{16}/runtime\.js)")#"));
  const auto pinned = script.match(QString::fromUtf8(page.body));
  ASSERT_TRUE(pinned.hasMatch()) << page.body.toStdString();
  // The other load's page must name the very same script address, or the browser could not reuse
  // its stored copy from one load to the next.
  EXPECT_TRUE(rawRequest(b.port(), get(b, "/")).body.contains(pinned.captured(1).toUtf8()));
  const Response js = rawRequest(a.port(), raw(a, pinned.captured(1).toUtf8()));
  EXPECT_EQ(js.status, 200);
  EXPECT_EQ(js.body, "console.log(1)");
  // The script may be kept for a year because its address is pinned by the sixteen hex digits; the
  // next checks show that other digits are not answered, while the path under the load's secret
  // still works.
  EXPECT_EQ(js.headers.value("cache-control"), "max-age=31536000, immutable");
  EXPECT_EQ(rawRequest(a.port(), get(a, "/runtime.js")).body, "console.log(1)");
  EXPECT_EQ(rawRequest(a.port(), raw(a, "/r/0000000000000000/runtime.js")).status, 404);
  EXPECT_EQ(rawRequest(a.port(), get(a, "/missing.js")).status, 404);
  // A path that climbs out of the runtime folder is refused with 403, unlike a file that is merely
  // absent, which gives 404.
  EXPECT_EQ(rawRequest(a.port(), get(a, "/../../etc/passwd")).status, 403);
  // The secret header is right in these two requests, but the path lacks a known load secret, so
  // there is no load to answer for.
  EXPECT_EQ(rawRequest(a.port(), raw(a, "/index.html")).status, 404);
  EXPECT_EQ(rawRequest(a.port(), raw(a, "/guessed/index.html")).status, 404);

  const QByteArray noSecret = "GET " + url.toUtf8().mid(url.indexOf(QLatin1Char('/'), 7)) +
                              " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(a.port()) + "\r\n\r\n";
  // The name localhost reaches the same machine, but the server accepts only the host form of its
  // own address.
  const QByteArray wrongHost = get(a, "/index.html").replace("Host: 127.0.0.1:", "Host: localhost:");
  for (const QByteArray& r : {noSecret, wrongHost}) EXPECT_EQ(rawRequest(a.port(), r).status, 403) << r.toStdString();
  EXPECT_FALSE(page.headers.contains("access-control-allow-origin"));
  // A closed load's page is gone; the other stays.
  await(a.close());
  // Sent to the other load's port with that load's header, so the 404 comes from the closed load's
  // secret in the path.
  EXPECT_EQ(rawRequest(b.port(), raw(b, '/' + a.loadSecret() + "/index.html")).status, 404);
  EXPECT_EQ(rawRequest(b.port(), get(b, "/index.html")).status, 200);
  await(b.close());
}

TEST_F(Loopback, MediaRangesMethodsAndFolder) {
  NativeRuntimeLoader loader(cacheFolder, media.path(), source());
  await(loader.materializeRuntimeToCache(options()));
  await(loader.startLocalServer(registry));
  // The stored type "video/" is incomplete, so the ending .bin decides and the clip is served as
  // application/octet-stream.
  const QString clip = registry.registerPath(media.filePath(QStringLiteral("clip.bin")), QStringLiteral("video/"));
  const QString empty = registry.registerPath(media.filePath(QStringLiteral("empty.webm")));
  // Registering a path outside the media folder is accepted and gives a token; the refusal comes
  // when the address is requested, below.
  const QString away = registry.registerPath(outside.fileName());
  const QString pasted = await(registry.registerBlob("abc", QStringLiteral("a.png"), QStringLiteral("image/png")));
  const auto path = [](const QString& token) {
    // The result of normalize is an optional that is used without a check, so this helper is for
    // tokens the registry itself gave out.
    return "/__qv_media__/" + MediaResourceRegistry::normalize(token)->toUtf8();
  };

  const Response whole = rawRequest(loader.port(), get(loader, path(clip)));
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.body.size(), 1000);
  EXPECT_EQ(whole.headers.value("content-type"), "application/octet-stream");
  EXPECT_EQ(whole.headers.value("accept-ranges"), "bytes");

  const Response tail = rawRequest(loader.port(), get(loader, path(clip), "Range: bytes=-200\r\n"));
  EXPECT_EQ(tail.status, 206);
  // The last 200 of 1000 bytes run from 800 to 999, and the total follows the slash. The content
  // length is that of the part, not of the file.
  EXPECT_EQ(tail.headers.value("content-range"), "bytes 800-999/1000");
  EXPECT_EQ(tail.headers.value("content-length"), "200");
  // Stops the test here if the body is short, since the next check reads its first byte.
  ASSERT_EQ(tail.body.size(), 200);
  EXPECT_EQ(tail.body[0], char(800 % 251));

  EXPECT_EQ(rawRequest(loader.port(), get(loader, path(clip), "Range: bytes=0-5000\r\n")).headers.value("content-range"),
            "bytes 0-999/1000");
  const Response beyond = rawRequest(loader.port(), get(loader, path(clip), "Range: bytes=1000-\r\n"));
  EXPECT_EQ(beyond.status, 416);
  // With no part to name, the header carries a star and the true length, from which the browser
  // can form a valid range.
  EXPECT_EQ(beyond.headers.value("content-range"), "bytes */1000");

  // The final false keeps rawRequest from waiting for the announced 1000 bytes, which a HEAD reply
  // does not send.
  const Response head = rawRequest(loader.port(), get(loader, path(clip), {}, "HEAD"), false);
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.headers.value("content-length"), "1000");
  EXPECT_TRUE(head.body.isEmpty());

  const Response post = rawRequest(loader.port(), get(loader, path(clip), "Content-Length: 0\r\n", "POST"));
  EXPECT_EQ(post.status, 405);
  EXPECT_EQ(post.headers.value("allow"), "GET, HEAD");

  const Response none = rawRequest(loader.port(), get(loader, path(empty)));
  EXPECT_EQ(none.status, 200);
  EXPECT_EQ(none.headers.value("content-length"), "0");
  // The empty file is a good answer as a whole, but no range fits into it, the same split that
  // resolveByteRange makes for a length of zero.
  EXPECT_EQ(rawRequest(loader.port(), get(loader, path(empty), "Range: bytes=0-\r\n")).status, 416);

  // In turn: the pasted picture, the file outside the media folder, a token that was not
  // registered, and a valid token with one more path segment. They all look the same to the page.
  for (const QByteArray& p : {path(pasted), path(away), QByteArray("/__qv_media__/00000000-0000-4000-8000-000000000000"),
                              path(clip) + "/x"}) {
    EXPECT_EQ(rawRequest(loader.port(), get(loader, p)).status, 404) << p.toStdString();
  }
  // Another load's media stay out of reach of this load's address.
  NativeRuntimeLoader other(cacheFolder, media.path(), source());
  MediaResourceRegistry otherRegistry{[](const QString&, const QString&, const QString&) -> QCoro::Task<> { co_return; },
                                      [](const QString&) -> QCoro::Task<> { co_return; }};
  await(other.materializeRuntimeToCache(options()));
  await(other.startLocalServer(otherRegistry));
  // The clip's token is known to the first registry only. The second load has its own registry, so
  // the shared server does not find the clip under that load's address.
  EXPECT_EQ(rawRequest(other.port(), get(other, path(clip))).status, 404);
  await(other.close());
  for (const Response& r : {whole, tail, beyond, head}) EXPECT_FALSE(r.headers.contains("access-control-allow-origin"));
  await(loader.close());
}

}  // namespace
}  // namespace korvella::quill

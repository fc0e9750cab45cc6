// The scanner's capture handling over real decoding of QR images drawn by the code generator, and the contact
// invitation rules: the rows, the search and the text-message link.
#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "app/pages/friend/contact_invite/contact_invite.h"
#include "app/pages/friend/qr_code/qr_scan.h"
#include "app/pages/friend/tests/qr_frames.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::friends {
namespace {

using testing::frameWith;

// Takes the camera's place: frames arrive when feed is called, and starts counts how often the
// controller started the source. With present false it reports that scanning is not supported.
class FeedSource : public FrameSource {
 public:
  bool present = true;
  int starts = 0;
  bool supported() const override { return present; }
  void start() override { ++starts; }
  void stop() override {}
  // The signal carries a function that returns the image, not the image itself; capturing by value
  // keeps the pixels available however late it is called.
  void feed(const QImage& image) {
    emit frame([image] { return image; });
  }
};

// A controller wired to a FeedSource, with handled links collected in order. The controller owns
// the source, so the raw pointer is good only while the controller lives; source is declared first
// because the controller's initializer reads it.
struct Scanner {
  FeedSource* source = new FeedSource;
  QrScanController controller{std::unique_ptr<FrameSource>(source)};
  QStringList handled;
  Scanner() {
    qrScanPorts().handleLink = [this](QString text) -> QCoro::Task<> {
      handled << text;
      co_return;
    };
  }
  // The handler captures this and the port outlives the Scanner, so it is cleared before handled
  // is destroyed.
  ~Scanner() { qrScanPorts().handleLink = nullptr; }
  // Feeds each frame once the last one was read, as a camera that keeps sending would.
  void feed(const QImage& frame, int times = 1) {
    for (int i = 0; i < times; ++i) {
      source->feed(frame);
      // Keeps the event loop running for 150 ms, which gives the controller time to read this
      // frame before the next one is sent.
      QTest::qWait(150);
    }
  }
};

TEST(QrScan, DecodesEveryCodeOfAFrame) {
  const QrCapture capture = decodeQrCodes(frameWith(QStringLiteral("https://korvella.app/abc")));
  ASSERT_EQ(capture.size(), 1u);
  EXPECT_EQ(capture.front(), QStringLiteral("https://korvella.app/abc"));
  // A plain grey frame and a null image both give an empty capture rather than a failure.
  EXPECT_TRUE(decodeQrCodes(frameWith({})).empty());
  EXPECT_TRUE(decodeQrCodes(QImage()).empty());
}

TEST(QrScan, TheSameCodeInFiveFramesIsHandledOnce) {
  Scanner s;
  s.controller.start();
  s.feed(frameWith(QStringLiteral("https://korvella.app/DemoOpen1")), 5);
  QTRY_COMPARE(s.handled.size(), 1);
  // QTRY_COMPARE returns as soon as one link is there; the extra wait leaves time for a second one
  // to show up before the exact comparison.
  QTest::qWait(100);
  EXPECT_EQ(s.handled, QStringList{QStringLiteral("https://korvella.app/DemoOpen1")});
  EXPECT_TRUE(s.controller.handled());
  EXPECT_FALSE(s.controller.scanning());
}

TEST(QrScan, AFrameWithoutACodeChangesNothing) {
  Scanner s;
  s.controller.start();
  s.feed(frameWith({}), 2);
  EXPECT_FALSE(s.controller.handled());
  EXPECT_TRUE(s.controller.scanning());
  EXPECT_TRUE(s.handled.isEmpty());
  // The scanner still takes the next code.
  s.feed(frameWith(QStringLiteral("plain text")));
  QTRY_COMPARE(s.handled.size(), 1);
}

TEST(QrScan, ResultModeGivesTheTextBackWithoutLinkHandling) {
  Scanner s;
  s.controller.setResultMode(true);
  QSignalSpy results(&s.controller, &QrScanController::resultReady);
  s.controller.start();
  // The space, ? and & must come back unchanged, as result mode hands over the text exactly as
  // read.
  const QString address = QStringLiteral("0x2CfF890f0378a11913B6129B2E97417a2c302680 ?a=b&c");
  s.feed(frameWith(address), 3);
  QTRY_COMPARE(results.size(), 1);
  QTest::qWait(100);
  EXPECT_EQ(results.size(), 1);
  EXPECT_EQ(results.front().front().toString(), address);
  EXPECT_TRUE(s.handled.isEmpty());
}

TEST(QrScan, APausedScannerReadsNoFrames) {
  Scanner s;
  s.controller.start();
  s.controller.pause();
  s.feed(frameWith(QStringLiteral("paused")));
  EXPECT_TRUE(s.handled.isEmpty());
  s.controller.start();
  // One start before the pause and one after it: resuming has to reach the source again, not just
  // clear a flag.
  EXPECT_EQ(s.source->starts, 2);
  s.feed(frameWith(QStringLiteral("resumed")));
  QTRY_COMPARE(s.handled, QStringList{QStringLiteral("resumed")});
}

TEST(QrScan, WithoutAVideoInputScanningIsUnsupported) {
  Scanner s;
  s.source->present = false;
  s.controller.start();
  EXPECT_EQ(s.controller.errorCode(), QStringLiteral("unsupported"));
  EXPECT_EQ(s.controller.errorText(), QStringLiteral("Scanning is unsupported on this device"));
  // Support is checked before the source is started, so the count stays 0.
  EXPECT_EQ(s.source->starts, 0);
}

// The platform's answer to the camera question, as a user who refuses it gives.
class RefusingPermissions : public permissions::PermissionService {
 public:
  int asked = 0;
  QCoro::Task<permissions::PermissionStatus> status(permissions::Permission) override {
    // Plain denied leaves room to ask; the final refusal comes from request, so asked shows
    // whether the controller put the question.
    co_return permissions::PermissionStatus::denied;
  }
  QCoro::Task<permissions::PermissionStatus> request(permissions::Permission) override {
    ++asked;
    co_return permissions::PermissionStatus::permanentlyDenied;
  }
  QCoro::Task<std::map<permissions::Permission, permissions::PermissionStatus>> requestAll(
      std::vector<permissions::Permission>) override {
    co_return {};
  }
  QCoro::Task<> openAppSettings() override { co_return; }
};

TEST(QrScan, ARefusedCameraShowsPermissionDenied) {
  auto refusing = std::make_shared<RefusingPermissions>();
  permissions::PermissionService::install(refusing);
  Scanner s;
  s.controller.start();
  QTRY_COMPARE(s.controller.errorCode(), QStringLiteral("permissionDenied"));
  // Taken out before the checks, as the installed service is shared with later tests; the local
  // shared_ptr keeps asked readable.
  permissions::PermissionService::install(nullptr);
  EXPECT_EQ(refusing->asked, 1);
  EXPECT_EQ(s.controller.errorText(), QStringLiteral("Permission denied"));
  EXPECT_EQ(s.source->starts, 0);
}

TEST(QrScan, APictureIsReadLikeAFrame) {
  Scanner s;
  const QString file = QDir::temp().filePath(QStringLiteral("korvella-scan-test.png"));
  ASSERT_TRUE(frameWith(QStringLiteral("from a picture")).save(file));
  // The missing picture comes first: it yields no text and must not end scanning, or the real one
  // after it would be ignored. The controller is never started here, so reading a picture does not
  // depend on a running camera.
  s.controller.analyzeFile(QDir::temp().filePath(QStringLiteral("no-such-picture.png")));
  s.controller.analyzeFile(file);
  QTRY_COMPARE(s.handled, QStringList{QStringLiteral("from a picture")});
  QFile::remove(file);
}

TEST(QrScan, ACodeWithoutTextEndsScanningWithoutEffect) {
  Scanner s;
  QSignalSpy results(&s.controller, &QrScanController::resultReady);
  // The first code of a capture decides: it has no text, so "second" is not tried, yet the scanner
  // now counts as handled and the next capture is dropped.
  s.controller.handleCapture({std::nullopt, QStringLiteral("second")});
  s.controller.handleCapture({QStringLiteral("later")});
  EXPECT_TRUE(s.controller.handled());
  EXPECT_TRUE(s.handled.isEmpty());
  EXPECT_EQ(results.size(), 0);
}

// ---- contact invitations ----

bl::ContactCachedLocalEntry entry(const char* name, const char* hash, const char* phone, const char* tag = "A") {
  return {name, hash, phone, tag};
}
models::ContactListItem match(const char* hash, std::optional<models::RelationType> relation, const char* userId) {
  models::ContactListItem m;
  m.phoneHash = hash;
  m.relationType = relation;
  if (userId) {
    models::UserStruct u;
    u.userId = userId;
    u.username = std::string("user") + userId;
    m.user = u;
  }
  return m;
}

TEST(ContactInvite, EachEntryGetsItsStatus) {
  using R = models::RelationType;
  using S = ContactInviteStatus;
  const std::vector<bl::ContactCachedLocalEntry> entries = {
      entry("Ana", "h1", "111"), entry("Ben", "h2", "222"), entry("Cai", "h3", "333"), entry("Dee", "h4", "444"),
      entry("Me", "h5", "555"),  entry("Eve", "h6", "666"), entry("Fay", "h7", "777")};
  const std::vector<models::ContactListItem> matches = {
      match("h1", R::friend_, "1"), match("h2", R::stranger, "2"), match("h3", R::friendRequestSent, "3"),
      match("h5", R::stranger, "42"), match("h6", R::stranger, "6"), match("h6", R::stranger, "66")};
  // The first argument holds the invited hashes, the last two the friends' ids and the signed-in
  // user's id. h5 matches id 42, so seven entries give six rows. h2 is a stranger by its match,
  // but 2 is among the friends, which takes precedence.
  const auto items = buildContactInviteItems({QStringLiteral("h7")}, entries, matches, {"2"}, "42");
  struct Want {
    QString name;
    S status;
    bool requestSent, invited;
    QString userId;
  };
  const std::vector<Want> want = {
      {"Ana", S::alreadyFriend, false, false, "1"},  // the match says friend
      {"Ben", S::alreadyFriend, false, false, "2"},  // among the friends
      {"Cai", S::registered, true, false, "3"},
      {"Dee", S::unregistered, false, false, ""},
      {"Eve", S::registered, false, false, "66"},  // the later match of a hash wins
      {"Fay", S::unregistered, false, true, ""},   // the signed-in user ("Me") is left out
  };
  // ASSERT ends the test on a size mismatch, since the loop indexes items by the positions of
  // want.
  ASSERT_EQ(items.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name.toStdString());
    EXPECT_EQ(items[i].displayName, want[i].name);
    EXPECT_EQ(items[i].status, want[i].status);
    EXPECT_EQ(items[i].requestSent, want[i].requestSent);
    EXPECT_EQ(items[i].invited, want[i].invited);
    EXPECT_EQ(items[i].userId, want[i].userId);
  }
}

TEST(ContactInvite, SearchMatchesNameOrNumberIgnoringCaseAndSpaces) {
  const auto items = buildContactInviteItems({}, {entry("Ana Lee", "h1", "+44 111"), entry("bob", "h2", "222")}, {}, {}, "");
  const auto names = [](const std::vector<ContactInviteItem>& list) {
    QStringList out;
    for (const auto& i : list) out << i.displayName;
    return out;
  };
  // Outer spaces are trimmed and case is ignored, so this finds the "Lee" in "Ana Lee".
  EXPECT_EQ(names(filterContactInviteItems(items, QStringLiteral("  LEE "))), QStringList{"Ana Lee"});
  EXPECT_EQ(names(filterContactInviteItems(items, QStringLiteral("22"))), QStringList{"bob"});
  EXPECT_EQ(names(filterContactInviteItems(items, QStringLiteral("   "))), (QStringList{"Ana Lee", "bob"}));
  EXPECT_TRUE(filterContactInviteItems(items, QStringLiteral("zz")).empty());
}

TEST(ContactInvite, TheTextMessageLinkCannotGainParameters) {
  const QUrl url = smsInviteUrl(QStringLiteral("+44 7400?body=spam&x=1"), QStringLiteral("Hi & welcome?body=2\nhttps://x"));
  EXPECT_EQ(url.scheme(), QStringLiteral("sms"));
  // A raw ? in the number would begin the query; getting the whole string back as the path shows
  // that it was percent-encoded.
  EXPECT_EQ(url.path(), QStringLiteral("+44 7400?body=spam&x=1"));
  const QUrlQuery query(url);
  // A single item means that no & in the number or the text split off a parameter such as x=1.
  EXPECT_EQ(query.queryItems().size(), 1);
  // FullyDecoded gives the original text for the comparison; the default decoding may leave
  // sequences such as %26 encoded.
  EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
            QStringLiteral("Hi & welcome?body=2\nhttps://x"));
}

}  // namespace
}  // namespace korvella::app::friends

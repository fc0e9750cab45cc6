// Desktop notifications on a private session bus with a small recording
// Notifications service.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtTest/QTest>

#include "business_layer/src/providers/notification/local_notification.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/http/preferences.h"
#include "platform/src/desktop_notifications.h"
#include "tools/testing/await.h"
#include "tools/testing/notification_recorder.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;

// Each test gets its own bus daemon, temporary folder and preferences file. The recorder and the
// client join that bus over two separately named connections. The notification object, its
// settings and the call screen are process-wide, so state must be cleared between tests.
class LocalNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon.waitForReadyRead(10000));
    // The daemon prints its address as a line on standard output; nothing can connect before that
    // line has been read.
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    ASSERT_TRUE(recorder.serve(QDBusConnection::connectToBus(address, "recorder")));
    dal::Preferences::loadFrom(temp.filePath("prefs.json"));
    auto& s = localNotificationSettings();
    s = LocalNotificationSettings{};
    // Must be in place before init() runs, because facility() would otherwise create a default one
    // and the tap handler would go there.
    s.facility = std::make_shared<platform::DesktopNotifications>(QDBusConnection::connectToBus(address, "client"));
    s.tempFolder = temp.path();
    s.fallbackPicture = [this] {
      ++fallbackWrites;
      return QByteArray("ico");
    };
    // Comes before the listener is added, since reset() clears all listeners.
    LocalNotification::instance().reset();
    listener = LocalNotification::instance().listenSelectNotification(
        [this](const std::optional<models::PushNotification>& p) { tapped.push_back(p); });
    run([] { return LocalNotification::instance().init(); });
  }
  void TearDown() override {
    LocalNotification::instance().reset();
    // Drops the picture callback that captures this fixture, together with the client facility,
    // before the fixture is destroyed.
    localNotificationSettings() = LocalNotificationSettings{};
    QDBusConnection::disconnectFromBus("recorder");
    QDBusConnection::disconnectFromBus("client");
    daemon.kill();
    daemon.waitForFinished();
    callScreen() = {};
  }
  void send(const char* payload) {
    run([payload] { return LocalNotification::instance().sendMsgNotification("body", payload, "title"); });
  }
  void invoke(uint id) {
    recorder.click(id);
    // Keeps the event loop running so that the click can travel over the bus. The wait also gives
    // an unwanted delivery time to show up before a test asserts that none came.
    QTest::qWait(100);
  }

  QTemporaryDir temp;
  QProcess daemon;
  QString address;
  korvella::testing::NotificationRecorder recorder;
  int fallbackWrites = 0;
  std::uint64_t listener = 0;
  std::vector<std::optional<models::PushNotification>> tapped;
};

TEST_F(LocalNotificationTest, ShowsWithTheFallbackPictureAndCountsIdsUnlessSwitchedOff) {
  dal::Preferences::instance().set("openNotificationFlag", false);
  send(R"({"action":"friendRequest"})");
  EXPECT_TRUE(recorder.calls.empty());
  // The preference is checked before an id is taken, so a suppressed notification leaves no gap in
  // the count.
  EXPECT_EQ(LocalNotification::instance().nextId, 0);

  dal::Preferences::instance().remove("openNotificationFlag");
  send(R"({"action":"friendRequest"})");
  EXPECT_EQ(LocalNotification::instance().nextId, 1);
  send(R"({"channel_id":"9","msg_id":"1","action":"im"})");  // a channel of no loaded community
  EXPECT_EQ(LocalNotification::instance().nextId, 2);
  ASSERT_EQ(recorder.calls.size(), 2u);
  const QString fallback = temp.filePath("logo_windows.ico");
  EXPECT_EQ(recorder.calls[0].app, "Korvella");
  EXPECT_EQ(recorder.calls[0].title, "title");
  EXPECT_EQ(recorder.calls[0].icon, fallback);
  EXPECT_EQ(recorder.calls[0].hints.value("image-path").toString(), fallback);
  EXPECT_EQ(recorder.calls[1].icon, fallback);
  EXPECT_EQ(fallbackWrites, 1);  // written only while missing
}

QCoro::Task<QString> failingDownload(QString) {
  throw std::runtime_error("404");
  // Never reached, but co_return makes this a coroutine: the exception is stored in the task and
  // rethrown at the co_await inside getWindowsImage(), where its catch block handles it.
  co_return QString();
}
QCoro::Task<QString> cachedIcon(QString url) { co_return "/cache/" + url; }

TEST_F(LocalNotificationTest, GroupIconFromTheCacheAndAFailedDownloadStillNotifiesWithTheFallback) {
  // Makes every channel id look like a group chat with an icon, so both sends reach the download
  // step and differ only in its outcome.
  storeLinks().dmChannelOf = [](const std::string& id) -> std::optional<models::DmChannelStruct> {
    models::DmChannelStruct dm;
    dm.channelId = id;
    dm.type = models::ChannelType::groupChat;
    dm.icon = "icon.png";
    return dm;
  };
  localNotificationSettings().getSingleFile = cachedIcon;
  send(R"({"channel_id":"g","msg_id":"1","action":"im"})");
  localNotificationSettings().getSingleFile = failingDownload;
  send(R"({"channel_id":"g","msg_id":"2","action":"im"})");
  // Runs before the assertions because a failed ASSERT leaves the test at once, and TearDown()
  // does not reset the store links.
  storeLinks().reset();
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].icon, "/cache/icon.png");
  EXPECT_EQ(recorder.calls[1].icon, temp.filePath("logo_windows.ico"));
  EXPECT_EQ(LocalNotification::instance().nextId, 2);
}

TEST_F(LocalNotificationTest, FallbackPictureIsNeverWrittenThroughALink) {
  const QString target = temp.filePath("elsewhere");
  // The target does not exist, so the link dangles. Opening it for plain writing would create the
  // target; the test checks that it stays absent and that the picture bytes were not even
  // requested.
  ASSERT_TRUE(QFile::link(target, temp.filePath("logo_windows.ico")));
  send(R"({"action":"friendRequest"})");
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_EQ(fallbackWrites, 0);
}

// Follows a payload all the way round: sent over the bus, returned by the click, decoded in
// onTap() and delivered to the listener from SetUp().
TEST_F(LocalNotificationTest, ClickedNotificationPutsItsPayloadOnTheStreamOnce) {
  send(R"({"channel_id":"9","msg_id":"1","action":"im"})");
  invoke(7);
  ASSERT_EQ(tapped.size(), 1u);
  ASSERT_TRUE(tapped[0]);
  EXPECT_EQ(tapped[0]->toJson()["msg_id"], "1");
  invoke(99);  // not ours
  EXPECT_EQ(tapped.size(), 1u);

  LocalNotification::instance().onTap("not json");
  EXPECT_EQ(tapped.size(), 1u);
  // A click in the running process goes to listeners only; the launch slot stays empty.
  EXPECT_FALSE(run([] { return consumePushNotificationPayload(); }));
}

TEST_F(LocalNotificationTest, IncomingCallIsHandedOverOnlyInTheBackground) {
  std::vector<Json> shown;
  callScreen().showIncoming = [&](const Json& p) { shown.push_back(p); };
  callScreen().isInForeground = [] { return true; };
  run([] { return showCallkitIncoming({{"channelId", "5"}}); });
  EXPECT_TRUE(shown.empty());
  callScreen().isInForeground = [] { return false; };
  // Mixes both key spellings: "channelId" is found as the second choice for the channel, "msg_id"
  // as the first choice for the message.
  run([] { return showCallkitIncoming({{"channelId", "5"}, {"msg_id", "8"}, {"user_name", "Ann"}}); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["extra"]["channelId"], "5");
  EXPECT_EQ(shown[0]["extra"]["messageId"], "8");
  EXPECT_EQ(shown[0]["extra"]["callUUID"], shown[0]["id"]);
  EXPECT_EQ(shown[0]["nameCaller"], "Ann");
  EXPECT_EQ(shown[0]["duration"], 30000);
}

}  // namespace
}  // namespace korvella::bl


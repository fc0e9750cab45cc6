// Saving community settings against the loopback service: what goes to the user's preferences, what to the
// community, and pictures sent by address.
#include "app/components/design/src/form_resource.h"
#include "app/utils/post/community_settings_utils.h"
#include "app/utils/post/share_utils.h"
#include "report_sdk/src/report_sdk.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/storage/tests/storage_test_support.h"

namespace korvella::bl::testing {
namespace {

using korvella::testing::await;

// Holds community "pub", owned by user "42", on both sides: in the preloaded local state and in
// the fake service. The tests then judge a save by the PATCH requests the service logged.
class CommunitySettingsTest : public CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    db::Preloader::communities = {community("pub", "42")};
    fx.state.communities["pub"] = fake::Json{{"community_id", "pub"}, {"name", "Pub"}, {"owner_id", "42"}};
    // Requests made during set-up would otherwise be counted by the tests that read the log.
    fx.clearLog();
  }
  // Compares the whole path, so a PATCH to an address below "/v1/communities/pub" is not counted
  // for it. Requests keep the order of the log.
  std::vector<fake::Request> patches(const QString& path) const {
    std::vector<fake::Request> out;
    for (const auto& l : fx.log())
      if (l.request.method == "PATCH" && l.request.path == path) out.push_back(l.request);
    return out;
  }
};

// The notification level belongs to the user and not to the community: one PATCH goes to the
// settings and none to the community, which would otherwise be asked for an update without any
// change.
TEST_F(CommunitySettingsTest, OnlyTheNotificationLevelGoesToThePreferences) {
  await(app::post::saveCommunityChanges(c, "pub", {{"community_notification", 1}}));
  EXPECT_EQ(patches("/v1/users/settings").size(), 1u);
  EXPECT_TRUE(patches("/v1/communities/pub").empty());
}

TEST_F(CommunitySettingsTest, ANetworkPictureIsSentAsItsAddress) {
  const QVariantMap changes{{"description", "About us"},
                            {"icon", QVariant::fromValue(components::FormResourceValue::network("https://cdn/i.png"))}};
  await(app::post::saveCommunityChanges(c, "pub", changes));
  const auto sent = patches("/v1/communities/pub");
  // An ASSERT, because sent[0] is read next and an empty list must end the test here.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json().value("icon", ""), "https://cdn/i.png");
  EXPECT_EQ(sent[0].json().value("description", ""), "About us");
  EXPECT_FALSE(sent[0].json().contains("banner_image"));  // unchanged: not sent
  EXPECT_TRUE(patches("/v1/users/settings").empty());
}

// A local file takes the longer way: it is uploaded to the fake storage first, and the address it
// got there is what the community update carries.
TEST_F(CommunitySettingsTest, APickedIconIsUploadedAndItsAddressSent) {
  fake::FakeStorage storage;
  ASSERT_TRUE(storage.start());
  useFakeObjectStorage(storage.url());
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString file = folder.filePath(QStringLiteral("icon.png"));
  ASSERT_TRUE(image.save(file));
  await(app::post::saveCommunityChanges(
      c, "pub", {{"icon", QVariant::fromValue(components::FormResourceValue::local(file))}}));
  // Storage and CDN settings outlive this test object, so they are reset before the assertions; a
  // failing ASSERT returns at once and would skip a reset placed after it.
  setObjectStorage(nullptr);
  FileUploader::setCdnUrl({});
  const auto sent = patches("/v1/communities/pub");
  ASSERT_EQ(sent.size(), 1u);
  const QString address = QString::fromStdString(sent[0].json().value("icon", ""));
  // Only the storage's own address and the icons folder are checked; the rest of the address is
  // left open.
  EXPECT_TRUE(address.startsWith(storage.url().toString())) << address.toStdString();
  EXPECT_TRUE(address.contains(QStringLiteral("/icons/"))) << address.toStdString();
}

// The service's refusal must reach the caller as an exception, so that a settings page cannot take
// it for a saved change.
TEST_F(CommunitySettingsTest, ARefusedUpdateRaises) {
  fx.answer("CommunityApi.updateCommunity", fake::Answer::fail(1012, QStringLiteral("Not allowed")));
  EXPECT_THROW(await(app::post::saveCommunityChanges(c, "pub", {{"name", "Other"}})), std::exception);
}

// Five reports are made and two may be stored: a text channel, an absent post id and an unknown
// channel each drop theirs, leaving p2 from the circle and p3 from the forum.
TEST_F(CommunitySettingsTest, RepostsReportOnlyFromCirclesAndForums) {
  db::Preloader::channels = {channel("pub", "t", models::ChannelType::text),
                             channel("pub", "cir", models::ChannelType::circle),
                             channel("pub", "q", models::ChannelType::forum)};
  const QString path = folder.filePath(QStringLiteral("report.sqlite"));
  report::ReportSdkConfig config;
  config.url = QUrl(QStringLiteral("http://127.0.0.1:9/v1/mp/collect"));
  // A debounce far longer than the test leaves the events pending in the database, where
  // pendingEvents can read them.
  config.debounce = std::chrono::hours(1);
  config.databasePath = path;
  report::ReportSdk::init(config);
  app::post::reportRepostEvent(c, "t", std::string("p1"), "channel");
  app::post::reportRepostEvent(c, "cir", std::nullopt, "channel");
  app::post::reportRepostEvent(c, "gone", std::string("p1"), "channel");
  app::post::reportRepostEvent(c, "cir", std::string("p2"), "link");
  app::post::reportRepostEvent(c, "q", std::string("p3"), "channel");
  // Reports are detached and nobody awaits them, so their work gets a chance to finish before the
  // database is read.
  settle();
  report::ReportSdkDatabase reports(path);
  const auto events = reports.pendingEvents(10);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "circle_repost");
  EXPECT_EQ(events[0].params->value("post_id", ""), "p2");
  EXPECT_EQ(events[0].params->value("repost_to", ""), "link");
  EXPECT_EQ(events[0].params->value("community_id", ""), "pub");
  EXPECT_EQ(events[1].name, "question_repost");
}

}  // namespace
}  // namespace korvella::bl::testing

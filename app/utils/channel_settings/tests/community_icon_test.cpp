// Changing the community icon: the picker and the crop scripted, the upload to the loopback storage, the
// community update to the loopback service.
#include "app/utils/channel_settings/community_icon.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/storage/tests/storage_test_support.h"

namespace korvella::app::channel_settings {
namespace {

using korvella::testing::run;
namespace perm = app::permissions;

// Scripts the picker and the crop through the global cropping ports, while the upload and the
// community update run against local fakes. A case sets pick and crop, runs pickAvatar, then
// compares the storage, the logged requests, the client's icon and the toasts.
class CommunityIconTest : public bl::testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    // The community is seeded on both sides: here for the client's start-up data, and on the next
    // line in the fake service's state, where the update is later read back.
    db::Preloader::communities = {bl::testing::community("c", "42")};
    fx.state.communities["c"] = fake::Json{{"community_id", "c"}, {"name", "C"}, {"owner_id", "42"}};
    // The listener does nothing itself; holding its subscription in the fixture keeps the
    // communities provider listened to for the whole case.
    keepJoined = c.listen(bl::communitiesProvider, [](const bl::CommunitiesMap*, const bl::CommunitiesMap&) {});
    ASSERT_TRUE(storage.start());
    bl::testing::useFakeObjectStorage(storage.url());
    CommunitySettingsUtils::successToast = [this](const QString& t) { successes.push_back(t); };
    perm::croppingPorts() = {};
    perm::croppingPorts().temporaryFolder = folder.path();
    // The coroutine reaches the fixture through the lambda's capture, so the port must stay
    // installed until the task has finished. It reads pick and source when called, which is why
    // source can be assigned further down.
    perm::croppingPorts().pickImage = [this]() -> QCoro::Task<std::optional<perm::PickedFile>> {
      if (!pick) co_return std::nullopt;
      co_return perm::PickedFile{source, "photo.png", QString("image/png")};
    };
    perm::croppingPorts().cropImage = [this](perm::DesktopImageCropperConfig config,
                                             perm::PickedFile) -> QCoro::Task<std::optional<QByteArray>> {
      // Records the ratio asked for, with 0 standing for a config that has none. This happens
      // before the cancel check, so a cancelled crop is recorded too.
      ratios.push_back(config.aspectRatio ? config.aspectRatio->width / config.aspectRatio->height : 0);
      if (!crop) co_return std::nullopt;
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(Qt::darkCyan);
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "JPG");
      co_return bytes;
    };
    source = folder.filePath("photo.png");
    QImage(16, 16, QImage::Format_RGB32).save(source);
    // Cleared last, so that requests made during the set-up are not in the log that the cases
    // count.
    fx.clearLog();
  }
  // The ports and the toast hook are global and hold lambdas that capture this fixture, so they
  // are emptied before it is destroyed. The base class is torn down last, the reverse of SetUp.
  void TearDown() override {
    perm::croppingPorts() = {};
    CommunitySettingsUtils::successToast = {};
    bl::setObjectStorage(nullptr);
    bl::FileUploader::setCdnUrl({});
    CommunityStateTest::TearDown();
  }
  // Counts the update requests that reached the service, whether they were answered with success
  // or with an error.
  int updates() const {
    int n = 0;
    for (const auto& l : fx.log()) n += l.request.method == "PATCH" && l.request.path == "/v1/communities/c";
    return n;
  }
  // Reads the client's own copy through the provider, as opposed to fx.state, which is the
  // service's copy.
  QString icon() { return QString::fromStdString(c.read(bl::communityProvider({"c"}))->icon); }

  fake::FakeStorage storage;
  provider::Subscription keepJoined;
  QString source;
  bool pick = true, crop = true;
  std::vector<double> ratios;
  std::vector<QString> successes;
};

TEST_F(CommunityIconTest, CancellingThePickerOrTheCropChangesNothing) {
  // The first pair stops at the picker; the second picks a photo and stops at the crop.
  for (auto [p, k] : {std::pair{false, true}, std::pair{true, false}}) {
    pick = p;
    crop = k;
    run([&] { return CommunitySettingsUtils::pickAvatar(c, "c"); });
  }
  EXPECT_EQ(updates(), 0);
  EXPECT_TRUE(storage.objects().empty());
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(icon().isEmpty());
}

TEST_F(CommunityIconTest, APickedSquareIsUploadedSavedAndToasted) {
  run([&] { return CommunitySettingsUtils::pickAvatar(c, "c"); });
  // Exactly one crop was asked for, with equal width and height.
  EXPECT_EQ(ratios, std::vector<double>{1.0});
  ASSERT_EQ(storage.objects().size(), 1u);
  const QString key = storage.objects().firstKey();
  EXPECT_TRUE(key.contains("images/icons/")) << key.toStdString();
  ASSERT_EQ(updates(), 1);
  const QString sent = QString::fromStdString(fx.state.communities["c"].value("icon", std::string()));
  // The stored icon is an address and the key is a path, so just their last segments are compared:
  // for a key "a/b/x.jpg" that is "x.jpg".
  EXPECT_TRUE(sent.endsWith(key.section('/', -1))) << sent.toStdString();
  EXPECT_EQ(icon(), sent);
  EXPECT_EQ(successes, std::vector<QString>{"Modified successfully"});
}

TEST_F(CommunityIconTest, ARefusedUpdateKeepsTheIconAndShowsNoSuccess) {
  fx.answer("CommunityApi.updateCommunity", fake::Answer::fail(1012, "no right"));
  bool failed = false;
  // The exception is caught inside the coroutine, so run sees a task that ends normally and the
  // flag records that pickAvatar threw.
  run([&]() -> QCoro::Task<> {
    try {
      co_await CommunitySettingsUtils::pickAvatar(c, "c");
    } catch (const std::exception&) {
      failed = true;
    }
  });
  EXPECT_TRUE(failed);
  EXPECT_TRUE(icon().isEmpty());
  EXPECT_TRUE(successes.empty());
  EXPECT_EQ(toasts, std::vector<QString>{"no right"});
}

}  // namespace
}  // namespace korvella::app::channel_settings

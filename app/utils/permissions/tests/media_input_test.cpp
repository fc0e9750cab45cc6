// Media input helpers against real parts: permission statuses from a scripted platform service, prepared
// image files through the real compression, and the headphone switch against the loopback service with the
// user's real preference store.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include "app/utils/permissions/media_input.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/native/native_lib.h"
#include "business_layer/src/providers/preferences/tests/prefs_test_support.h"
#include "data_access_layer/src/http/http_result.h"

namespace korvella::app::permissions {
namespace {

using S = PermissionStatus;
using korvella::testing::run;

class ScriptedService : public PermissionService {
 public:
  std::map<Permission, S> statuses, answers;
  std::vector<Permission> requested;
  QCoro::Task<S> status(Permission p) override { co_return statuses.count(p) ? statuses[p] : S::granted; }
  QCoro::Task<S> request(Permission p) override {
    requested.push_back(p);
    co_return answers.count(p) ? answers[p] : S::granted;
  }
  QCoro::Task<std::map<Permission, S>> requestAll(std::vector<Permission>) override { co_return {}; }
  QCoro::Task<> openAppSettings() override { co_return; }
};

class PermissionHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    l10n::setLanguage(l10n::Language::en);
    PermissionService::install(service);
    SystemPermissionAction::clearPermissionCache();
    permissionPorts().showDialog = [this](QString message, QString, std::function<QCoro::Task<>()>,
                                          bool) -> QCoro::Task<std::optional<bool>> {
      dialogs << message;
      co_return std::nullopt;
    };
  }
  void TearDown() override {
    PermissionService::install(nullptr);
    permissionPorts() = {};
    croppingPorts() = {};
    imagePickingPorts() = {};
    SystemPermissionAction::clearPermissionCache();
  }
  std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
  QStringList dialogs;
};

TEST_F(PermissionHelpersTest, CheckSystemPermissionTable) {
  struct Case {
    const char* name;
    Permission p;
    S status;
    std::optional<S> answer;  // none: no request expected
    bool expected;
    std::optional<bool> cached;
  };
  const std::vector<Case> cases = {
      {"limited is enough, nobody asked", Permission::camera, S::limited, {}, true, true},
      {"restricted is not asked", Permission::microphone, S::restricted, {}, true, true},
      {"denied then granted", Permission::camera, S::denied, S::granted, true, true},
      {"permanently denied still requests", Permission::microphone, S::permanentlyDenied, S::permanentlyDenied,
       false, false},
      {"denied then limited is a no", Permission::photos, S::denied, S::limited, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SystemPermissionAction::clearPermissionCache();
    service->statuses = {{c.p, c.status}};
    service->answers.clear();
    if (c.answer) service->answers[c.p] = *c.answer;
    service->requested.clear();
    dialogs.clear();
    EXPECT_EQ(run([&] { return SystemPermissionAction::checkSystemPermission(c.p); }), c.expected) << c.name;
    EXPECT_EQ(service->requested.size(), c.answer ? 1u : 0u) << c.name;
    EXPECT_EQ(dialogs.size(), c.expected ? 0 : 1) << c.name;
    if (!c.expected) {
      EXPECT_EQ(dialogs.value(0), SystemPermissionAction::defaultMessage(c.p)) << c.name;
    }
    EXPECT_EQ(SystemPermissionAction::cachedAnswer(c.p), c.cached) << c.name;
  }

  service->statuses = {{Permission::camera, S::limited}};
  EXPECT_FALSE(run([] { return SystemPermissionAction::isGranted(Permission::camera); }));
  EXPECT_EQ(SystemPermissionAction::cachedAnswer(Permission::camera), false);
  service->statuses = {{Permission::camera, S::granted}};
  EXPECT_TRUE(run([] { return SystemPermissionAction::isGranted(Permission::camera); }));
}

TEST_F(PermissionHelpersTest, PickMultiImage) {
  run([] { return native::NativeLib::instance().init(); });  // the real compression
  QTemporaryDir dir;
  std::vector<PickedFile> files;
  for (int side : {10, 20, 30}) {
    const QString path = dir.filePath(QString("p%1.png").arg(side));
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(path));
    files.push_back(PickedFile{path, QFileInfo(path).fileName(), "image/png"});
  }
  std::vector<int> limits;
  imagePickingPorts().pickImages = [&](int limit) -> QCoro::Task<std::vector<PickedFile>> {
    limits.push_back(limit);
    co_return std::vector<PickedFile>(files);  // a copy: the list is used again
  };
  std::optional<PickedFile> single;
  croppingPorts().pickImage = [&]() -> QCoro::Task<std::optional<PickedFile>> { co_return single; };

  const std::vector<PickedFile> three = run([] { return ImagePickingX::pickMultiImage2(9); });
  ASSERT_EQ(three.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NE(three[i].path, files[i].path) << "compressed into a new file";
    EXPECT_EQ(QImageReader(three[i].path).size().width(), 10 * int(i + 1));
  }
  EXPECT_EQ(limits, std::vector<int>{9});

  EXPECT_TRUE(run([] { return ImagePickingX::pickMultiImage2(1); }).empty());  // cancelled
  single = files[1];
  const std::vector<PickedFile> one = run([] { return ImagePickingX::pickMultiImage2(1); });
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(QImageReader(one[0].path).size(), QSize(20, 20));
  EXPECT_EQ(limits.size(), 1u);

  croppingPorts().photoPermission = []() -> QCoro::Task<bool> { co_return false; };
  EXPECT_TRUE(run([] { return ImagePickingX::pickMultiImage2(9); }).empty());
  EXPECT_EQ(limits.size(), 1u);
  EXPECT_EQ(dialogs, QStringList{SystemPermissionAction::defaultMessage(Permission::photos)});
}

// A joined call as the engine will report it.
class JoinedSession : public VoiceCallSession {
 public:
  std::vector<bool> deafens;
  bool joined() const override { return true; }
  QCoro::Task<> deafenMe(bool deafen) override {
    deafens.push_back(deafen);
    co_return;
  }
};

class UnmuteHeadphoneTest : public bl::testing::PrefsTest {
 protected:
  void TearDown() override {
    VoiceCallSession::install(nullptr);
    PrefsTest::TearDown();
  }
  bool muted() { return container->read(bl::userPrefsProvider).valueOrNull()->media.muteHeadphone; }
  std::vector<fake::LoggedRequest> capabilityPuts() const {
    std::vector<fake::LoggedRequest> out;
    for (const auto& e : fx.log())
      if (e.request.method == "PUT" && e.request.path.endsWith("/capabilities")) out.push_back(e);
    return out;
  }
  void unmute() {
    run([this] { return unmuteHeadphoneOnMicrophoneOn("v1", *container); });
  }
};

TEST_F(UnmuteHeadphoneTest, NotMutedSendsNothing) {
  loadPrefs();
  fx.clearLog();
  unmute();
  EXPECT_TRUE(fx.log().empty());
}

TEST_F(UnmuteHeadphoneTest, MutedClearsThePreferenceThenSendsAudio3AndUndeafensAJoinedCall) {
  settings() = Json::parse(R"({"media": {"mute_headphone": true, "volume": 30}})");
  loadPrefs();
  ASSERT_TRUE(muted());
  auto joined = std::make_shared<JoinedSession>();
  // Outside a call first: the stand-in reports "not joined", so deafen is not touched.
  fx.clearLog();
  unmute();
  EXPECT_FALSE(muted());
  ASSERT_EQ(patches().size(), 1u);
  EXPECT_EQ(patches()[0]["media"]["mute_headphone"], false);
  const auto puts = capabilityPuts();
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].request.path, "/v1/channels/v1/capabilities");
  EXPECT_EQ(puts[0].request.json(), Json::parse(R"({"audio": 3})"));
  // The preference went out before the capability.
  const auto log = fx.log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].request.method, "PATCH");

  VoiceCallSession::install(joined);
  run([this] { return container->notifier(bl::userPrefsProvider).userUpdateFields(Json::parse(R"({"media": {"mute_headphone": true}})")); });
  unmute();
  EXPECT_EQ(joined->deafens, std::vector<bool>{false});
}

TEST_F(UnmuteHeadphoneTest, FailedCapabilityRestoresThePreferenceAndRaises) {
  settings() = Json::parse(R"({"media": {"mute_headphone": true}})");
  loadPrefs();
  auto joined = std::make_shared<JoinedSession>();
  VoiceCallSession::install(joined);
  fx.answer("ChannelApi.updateChannelCapabilities", fake::Answer::fail(1001, "no voice here"));
  fx.clearLog();
  try {
    unmute();
    FAIL() << "no failure";
  } catch (const dal::HttpBusinessError& e) {
    EXPECT_EQ(e.message, "no voice here");
  }
  EXPECT_TRUE(muted());
  const auto bodies = patches();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1]["media"]["mute_headphone"], true);
  EXPECT_TRUE(joined->deafens.empty());
}

}  // namespace
}  // namespace korvella::app::permissions

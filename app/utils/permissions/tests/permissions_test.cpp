// Which statuses count as granted, what each combined outcome triggers, and the scanner's camera guard.
#include <gtest/gtest.h>

#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "tools/testing/await.h"
#include "tools/testing/notification_recorder.h"
#include "tools/testing/private_bus.h"

namespace korvella::app::permissions {
namespace {

using S = PermissionStatus;

// Answers from a script and records what was asked.
class ScriptedService : public PermissionService {
 public:
  std::map<Permission, S> statuses, answers;
  int requests = 0, settings = 0;
  QCoro::Task<S> status(Permission p) override { co_return statuses.count(p) ? statuses[p] : S::granted; }
  QCoro::Task<S> request(Permission p) override {
    ++requests;
    co_return answers.count(p) ? answers[p] : S::granted;
  }
  QCoro::Task<std::map<Permission, S>> requestAll(std::vector<Permission> list) override {
    ++requests;
    std::map<Permission, S> out;
    for (Permission p : list) out[p] = answers.count(p) ? answers[p] : S::granted;
    co_return out;
  }
  QCoro::Task<> openAppSettings() override {
    ++settings;
    co_return;
  }
};

class PermissionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    l10n::setLanguage(l10n::Language::en);
    service = std::make_shared<ScriptedService>();
    PermissionService::install(service);
    permissionPorts() = {};
    permissionPorts().showDialog = [this](QString message, QString ok, std::function<QCoro::Task<>()>,
                                          bool) -> QCoro::Task<std::optional<bool>> {
      dialogs << message;
      okTexts << ok;
      co_return std::nullopt;
    };
    permissionPorts().toast = [this](const QString& kind, const QString& text) { toasts << kind + ":" + text; };
  }
  void TearDown() override {
    PermissionService::install(nullptr);
    permissionPorts() = {};
  }
  std::shared_ptr<ScriptedService> service;
  QStringList dialogs, okTexts, toasts;
};

TEST_F(PermissionsTest, CheckRoomPermissionTable) {
  struct Case {
    const char* name;
    S status;
    std::optional<S> answer;
    bool granted;
    int requests;
  };
  const Case cases[] = {
      {"granted", S::granted, {}, true, 0},
      {"denied, then granted", S::denied, S::granted, true, 1},
      {"denied, then denied", S::denied, S::denied, false, 1},
      {"denied, then limited is not granted", S::denied, S::limited, false, 1},
      {"permanently denied is never asked", S::permanentlyDenied, {}, false, 0},
      {"restricted: the OS forbids it", S::restricted, {}, false, 0},
      {"limited", S::limited, {}, true, 0},
      {"provisional", S::provisional, {}, true, 0},
  };
  for (const Case& c : cases) {
    service->statuses = {{Permission::camera, c.status}};
    service->answers.clear();
    if (c.answer) service->answers[Permission::camera] = *c.answer;
    service->requests = 0;
    dialogs.clear();
    const bool granted = testing::run([] { return SystemPermissionAction::checkRoomPermission(Permission::camera); });
    EXPECT_EQ(granted, c.granted) << c.name;
    EXPECT_EQ(service->requests, c.requests) << c.name;
    EXPECT_EQ(dialogs, c.granted ? QStringList{} : QStringList{l10n::tr().roomCameraRefused()}) << c.name;
  }
  // Without the notice, a refusal is quiet.
  service->statuses = {{Permission::microphone, S::permanentlyDenied}};
  dialogs.clear();
  EXPECT_FALSE(testing::run([] { return SystemPermissionAction::checkRoomPermission(Permission::microphone, false); }));
  EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(PermissionsTest, CheckPermissionsDispatch) {
  struct Case {
    const char* name;
    std::map<Permission, S> answers;
    const char* outcome;
  };
  const std::vector<Permission> list{Permission::camera, Permission::microphone, Permission::photos};
  const Case cases[] = {
      {"all granted", {}, "success"},
      {"one denied", {{Permission::microphone, S::denied}}, "failed"},
      {"the last non-granted wins", {{Permission::camera, S::denied}, {Permission::photos, S::restricted}}, "setting"},
      {"the last non-granted wins, the other way",
       {{Permission::camera, S::permanentlyDenied}, {Permission::photos, S::denied}},
       "failed"},
      {"limited goes to the settings", {{Permission::camera, S::limited}}, "setting"},
      {"provisional does nothing", {{Permission::camera, S::provisional}}, ""},
  };
  for (const Case& c : cases) {
    service->statuses = {
        {Permission::camera, S::denied}, {Permission::microphone, S::denied}, {Permission::photos, S::denied}};
    service->answers = c.answers;
    QString outcome;
    auto mark = [&outcome](const char* what) {
      return [&outcome, what]() -> QCoro::Task<> {
        outcome = QString::fromLatin1(what);
        co_return;
      };
    };
    testing::run(
        [&] { return PermissionsManager::checkPermissions(mark("success"), list, mark("failed"), mark("setting")); });
    EXPECT_EQ(outcome.toStdString(), c.outcome) << c.name;
  }

  // Without callbacks: the untranslated toasts, and the settings are a no-op here.
  service->statuses = {{Permission::storage, S::granted}};
  testing::run([&] { return PermissionsManager::checkPermissions({}, {Permission::storage}); });
  service->statuses = {{Permission::storage, S::denied}};
  service->answers = {{Permission::storage, S::denied}};
  testing::run([&] { return PermissionsManager::checkPermissions({}, {Permission::storage}); });
  service->answers = {{Permission::storage, S::restricted}};
  testing::run([&] { return PermissionsManager::checkPermissions({}, {Permission::storage}); });
  EXPECT_EQ(toasts, (QStringList{"success:权限申请成功", "error:权限申请失败"}));
  EXPECT_EQ(service->settings, 0);
}

TEST_F(PermissionsTest, NoticeTexts) {
  testing::run([] { return SystemPermissionAction::showPermissionDialog(Permission::contacts); });
  testing::run([] { return SystemPermissionAction::showPermissionDialog(Permission::photos); });
  testing::run([] { return SystemPermissionAction::showPermissionDialog(Permission::storage, QStringLiteral("why")); });
  EXPECT_EQ(dialogs, (QStringList{"", l10n::tr().photosPermissionMessage(), "why"}));
  EXPECT_EQ(okTexts, (QStringList(3, l10n::tr().permissionSetup())));
}

TEST_F(PermissionsTest, ScannerWaitsForTheCameraAndThePermission) {
  int scanners = 0;
  bool inCall = true;
  permissionPorts().cameraOpenInCall = [&] { return inCall; };
  permissionPorts().openScanner = [&]() -> QCoro::Task<> {
    ++scanners;
    co_return;
  };
  service->statuses = {{Permission::camera, S::denied}};
  testing::run([] { return CameraPermissionMixin::checkCameraAndHandlePermission(); });
  EXPECT_EQ(toasts, QStringList{"warning:" + l10n::tr().cameraOccupied()});
  EXPECT_EQ(service->requests, 0);
  EXPECT_EQ(scanners, 0);

  inCall = false;
  service->answers = {{Permission::camera, S::denied}};
  testing::run([] { return CameraPermissionMixin::checkCameraAndHandlePermission(); });
  EXPECT_EQ(scanners, 0);
  EXPECT_EQ(dialogs, QStringList{l10n::tr().cameraPermissionMessage()});
  service->answers = {{Permission::camera, S::granted}};
  testing::run([] { return CameraPermissionMixin::checkCameraAndHandlePermission(); });
  EXPECT_EQ(scanners, 1);
}

// The desktop's own answer for notifications: granted exactly while a notification service owns its name on the
// session bus (here a private one), never refused for good; the other permissions stay granted.
TEST(DesktopPermissions, NotificationsFollowTheNotificationService) {
  korvella::testing::PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
  PermissionService::install(nullptr);
  auto& desktop = PermissionService::current();
  EXPECT_EQ(korvella::testing::await(desktop.status(Permission::notification)), PermissionStatus::denied);
  EXPECT_EQ(korvella::testing::await(desktop.request(Permission::notification)), PermissionStatus::denied);
  {
    korvella::testing::NotificationRecorder recorder;
    ASSERT_TRUE(recorder.serve(bus.connect(QStringLiteral("notifications"))));
    EXPECT_EQ(korvella::testing::await(desktop.status(Permission::notification)), PermissionStatus::granted);
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return korvella::testing::await(desktop.status(Permission::notification)) == PermissionStatus::denied; },
      10000));
  EXPECT_EQ(korvella::testing::await(desktop.status(Permission::camera)), PermissionStatus::granted);
}

}  // namespace
}  // namespace korvella::app::permissions

// Operating-system permissions: which statuses count as granted, the notice that leads to the settings after
// a refusal, and the QR scanner's entry that first checks whether a call holds the camera.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::app::permissions {

// The platform permission service's identifiers.
enum class Permission { camera = 1, contacts = 2, microphone = 7, photos = 9, storage = 15, notification = 17 };
enum class PermissionStatus { denied, granted, restricted, limited, permanentlyDenied, provisional };

// The platform permission service. The desktop grants everything but notifications, which it grants while a
// notification service runs on the session bus (never refused for good); tests script the other statuses.
class PermissionService {
 public:
  virtual ~PermissionService() = default;
  virtual QCoro::Task<PermissionStatus> status(Permission p) = 0;
  virtual QCoro::Task<PermissionStatus> request(Permission p) = 0;
  // One call for the list; the answer holds a status per permission.
  virtual QCoro::Task<std::map<Permission, PermissionStatus>> requestAll(std::vector<Permission> list) = 0;
  virtual QCoro::Task<> openAppSettings() = 0;
  static PermissionService& current();
  static void install(std::shared_ptr<PermissionService> service);
};

// What the prompts reach outside themselves; unset members use the program's own.
struct PermissionPorts {
  // The general dialog without a close button: "Tips", the message, OK (and cancel with showCancel).
  std::function<QCoro::Task<std::optional<bool>>(QString message, QString okText, std::function<QCoro::Task<>()> onOk,
                                                 bool showCancel)>
      showDialog;
  // "success", "warning" or "error".
  std::function<void(const QString& kind, const QString& text)> toast;
  // Whether the camera is on in the current call.
  std::function<bool()> cameraOpenInCall;
  // Pushes the QR-code scanner and waits for it.
  std::function<QCoro::Task<>()> openScanner;
};
PermissionPorts& permissionPorts();

class SystemPermissionAction {
 public:
  static SystemPermissionAction& instance();
  // The notice's default text of a permission; empty for the others.
  static QString defaultMessage(Permission p);
  static QCoro::Task<std::optional<bool>> showSheetAndDialog(QString okText, QString message,
                                                             std::function<QCoro::Task<>()> onOk = {},
                                                             bool showCancel = true);
  static QCoro::Task<> showPermissionDialog(Permission p, std::optional<QString> subTitleStr = std::nullopt);
  // Granted, or denied and then granted by the one request. The OS forbidding access (restricted) and a
  // permanent refusal are refusals.
  static QCoro::Task<bool> checkRoomPermission(Permission p, bool showDialog = true);
  QCoro::Task<> handlePermissionAction(std::function<QCoro::Task<>()> action, Permission p = Permission::camera);

  // Whether the program may use it: any status but a refusal, else the one request ending granted. A "no"
  // shows the permission dialog.
  static QCoro::Task<bool> checkSystemPermission(Permission p);
  // Granted now, without asking (limited and the others are not).
  static QCoro::Task<bool> isGranted(Permission p);
  // The last answer for the camera and the microphone; other permissions are not remembered.
  static std::optional<bool> cachedAnswer(Permission p);
  static void clearPermissionCache();
};

class PermissionsManager {
 public:
  static QCoro::Task<> checkPermissions(std::function<QCoro::Task<>()> onSuccess, std::vector<Permission> list,
                                        std::function<QCoro::Task<>()> onFailed = {},
                                        std::function<QCoro::Task<>()> goSetting = {});
  // The last non-granted status of the answer, else granted.
  static QCoro::Task<PermissionStatus> requestPermissions(std::vector<Permission> list);
  // Nothing on this platform.
  static QCoro::Task<> openAppSettings() { co_return; }
};

class CameraPermissionMixin {
 public:
  static QCoro::Task<> checkCameraAndHandlePermission();
};

}  // namespace korvella::app::permissions

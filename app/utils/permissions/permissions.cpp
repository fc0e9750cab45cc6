/*
 * Asks one replaceable service for permission statuses and turns refusals into a dialog, a toast
 * or a caller's callback. A request is sent only after a status that is not granted. The service,
 * the ports and the remembered camera and microphone answers are function-local statics, so they
 * are built on first use and shared by the whole program. An unset port makes its step a no-op,
 * not an error.
 */
#include "app/utils/permissions/permissions.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>

#include <memory>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::permissions {

namespace {

// Notifications can be shown exactly while someone owns the freedesktop notification service.
PermissionStatus desktopStatus(Permission p) {
  if (p != Permission::notification) return PermissionStatus::granted;
  const auto bus = QDBusConnection::sessionBus();
  const auto* names = bus.isConnected() ? bus.interface() : nullptr;
  // A failed D-Bus reply gives value() its default, false, so an error on the bus reads as denied,
  // just like no connection.
  return names && names->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value()
             ? PermissionStatus::granted
             : PermissionStatus::denied;
}

// The desktop asks nobody: everything but notifications is granted.
class DesktopPermissionService : public PermissionService {
 public:
  QCoro::Task<PermissionStatus> status(Permission p) override { co_return desktopStatus(p); }
  QCoro::Task<PermissionStatus> request(Permission p) override { co_return desktopStatus(p); }
  QCoro::Task<std::map<Permission, PermissionStatus>> requestAll(std::vector<Permission> list) override {
    std::map<Permission, PermissionStatus> out;
    for (Permission p : list) out[p] = desktopStatus(p);
    co_return out;
  }
  QCoro::Task<> openAppSettings() override { co_return; }
};

// Returned by reference so that install can swap the pointer inside; the desktop service stands in
// until then, so it is never null.
std::shared_ptr<PermissionService>& installed() {
  static std::shared_ptr<PermissionService> service = std::make_shared<DesktopPermissionService>();
  return service;
}

void toast(const QString& kind, const QString& text) {
  if (permissionPorts().toast) permissionPorts().toast(kind, text);
}

std::map<Permission, bool>& permissionCache() {
  static std::map<Permission, bool> cache;
  return cache;
}

// The later of checkSystemPermission and isGranted wins. A limited camera shows the difference:
// the first stores true, the second false.
void remember(Permission p, bool answer) {
  if (p == Permission::camera || p == Permission::microphone) permissionCache()[p] = answer;
}

// An empty function counts as done instead of throwing on the call. QCoro tasks start at once, so
// the reference is read before any suspension and the temporary in run({}) lives long enough.
QCoro::Task<> run(const std::function<QCoro::Task<>()>& action) {
  if (action) co_await action();
}

}  // namespace

// The reference shares no ownership: it ends with the service once install drops the last pointer
// to it.
PermissionService& PermissionService::current() { return *installed(); }
void PermissionService::install(std::shared_ptr<PermissionService> service) {
  // A null argument puts the desktop service back.
  installed() = service ? std::move(service) : std::make_shared<DesktopPermissionService>();
}

PermissionPorts& permissionPorts() {
  static PermissionPorts ports;
  return ports;
}

SystemPermissionAction& SystemPermissionAction::instance() {
  static SystemPermissionAction action;
  return action;
}

QString SystemPermissionAction::defaultMessage(Permission p) {
  const auto& t = l10n::tr();
  switch (p) {
    case Permission::camera:
      return t.cameraPermissionMessage();
    case Permission::microphone:
      return t.microphonePermissionMessage();
    case Permission::photos:
      return t.photosPermissionMessage();
    case Permission::storage:
      return t.storagePermissionMessage();
    default:
      return {};
  }
}

QCoro::Task<std::optional<bool>> SystemPermissionAction::showSheetAndDialog(QString okText, QString message,
                                                                            std::function<QCoro::Task<>()> onOk,
                                                                            bool showCancel) {
  if (!permissionPorts().showDialog) co_return std::nullopt;
  co_return co_await permissionPorts().showDialog(std::move(message), std::move(okText), std::move(onOk), showCancel);
}

QCoro::Task<> SystemPermissionAction::showPermissionDialog(Permission p, std::optional<QString> subTitleStr) {
  // Contacts and notification end up with an empty message even when a subtitle is passed.
  const bool known =
      p == Permission::camera || p == Permission::microphone || p == Permission::photos || p == Permission::storage;
  const QString message = known ? subTitleStr.value_or(defaultMessage(p)) : QString();
  const std::function<QCoro::Task<>()> openSettings = [] { return PermissionService::current().openAppSettings(); };
  co_await showSheetAndDialog(l10n::tr().permissionSetup(), message, openSettings);
}

QCoro::Task<bool> SystemPermissionAction::checkRoomPermission(Permission p, bool showDialog) {
  const QString refusal =
      p == Permission::microphone ? l10n::tr().roomMicrophoneRefused() : l10n::tr().roomCameraRefused();
  PermissionService& service = PermissionService::current();
  const PermissionStatus status = co_await service.status(p);
  bool granted = false;
  switch (status) {
    case PermissionStatus::denied:
      // Only an exact granted counts after a request, whereas a first status of limited or
      // provisional passes through the default branch as granted.
      granted = (co_await service.request(p)) == PermissionStatus::granted;
      break;
    case PermissionStatus::permanentlyDenied:
    case PermissionStatus::restricted:  // the OS forbids access: asking cannot help
      granted = false;
      break;
    default:
      granted = true;
  }
  if (!granted && showDialog) co_await showPermissionDialog(p, refusal);
  co_return granted;
}

QCoro::Task<> SystemPermissionAction::handlePermissionAction(std::function<QCoro::Task<>()> action, Permission p) {
  // The same notice serves both a plain refusal and a status that leads to the settings. The
  // lambda only forwards p by value, so the dialog's coroutine does not depend on the lambda
  // staying alive.
  const std::function<QCoro::Task<>()> notice = [p]() { return showPermissionDialog(p); };
  std::vector<Permission> list{p};
  co_await PermissionsManager::checkPermissions(std::move(action), std::move(list), notice, notice);
}

QCoro::Task<bool> SystemPermissionAction::checkSystemPermission(Permission p) {
  PermissionService& service = PermissionService::current();
  const PermissionStatus status = co_await service.status(p);
  bool answer = true;
  // A permanent refusal is still asked: the platform answers it without troubling the user.
  if (status == PermissionStatus::denied || status == PermissionStatus::permanentlyDenied)
    answer = (co_await service.request(p)) == PermissionStatus::granted;
  // Stored before the dialog, so cachedAnswer is already up to date while the notice is open.
  remember(p, answer);
  if (!answer) {
    QCoro::Task<> notice = showPermissionDialog(p);
    co_await std::move(notice);
  }
  co_return answer;
}

QCoro::Task<bool> SystemPermissionAction::isGranted(Permission p) {
  const bool answer = (co_await PermissionService::current().status(p)) == PermissionStatus::granted;
  remember(p, answer);
  co_return answer;
}

std::optional<bool> SystemPermissionAction::cachedAnswer(Permission p) {
  const auto it = permissionCache().find(p);
  return it == permissionCache().end() ? std::nullopt : std::optional<bool>(it->second);
}

void SystemPermissionAction::clearPermissionCache() { permissionCache().clear(); }

QCoro::Task<PermissionStatus> PermissionsManager::requestPermissions(std::vector<Permission> list) {
  const std::map<Permission, PermissionStatus> answer = co_await PermissionService::current().requestAll(list);
  // Later entries overwrite earlier ones, so list order decides: denied then permanentlyDenied
  // combines to permanentlyDenied, the reverse to denied. A permission absent from the answer
  // leaves the result as it is.
  PermissionStatus combined = PermissionStatus::granted;
  for (Permission p : list) {
    auto it = answer.find(p);
    if (it != answer.end() && it->second != PermissionStatus::granted) combined = it->second;
  }
  co_return combined;
}

// Reads each status first and requests only those not granted, so an empty or fully granted list
// goes straight to success. Of camera granted and photos denied, only photos is requested, and its
// result picks the callback.
QCoro::Task<> PermissionsManager::checkPermissions(std::function<QCoro::Task<>()> onSuccess,
                                                   std::vector<Permission> list,
                                                   std::function<QCoro::Task<>()> onFailed,
                                                   std::function<QCoro::Task<>()> goSetting) {
  std::vector<Permission> missing;
  for (Permission p : list)
    if ((co_await PermissionService::current().status(p)) != PermissionStatus::granted) missing.push_back(p);
  // Captures onSuccess by reference, which holds because the parameter lives in this coroutine's
  // frame and the call is awaited there. Without a callback it shows a toast and returns a
  // finished task, since both paths must return one.
  const std::function<QCoro::Task<>()> succeed = [&onSuccess]() -> QCoro::Task<> {
    if (onSuccess) return onSuccess();
    toast(QStringLiteral("success"), QStringLiteral("权限申请成功"));
    return run({});
  };
  if (missing.empty()) {
    co_await succeed();
    co_return;
  }
  switch (co_await requestPermissions(missing)) {
    case PermissionStatus::granted:
      co_await succeed();
      break;
    case PermissionStatus::denied:
      if (onFailed)
        co_await onFailed();
      else
        toast(QStringLiteral("error"), QStringLiteral("权限申请失败"));
      break;
    case PermissionStatus::restricted:
    case PermissionStatus::limited:
    case PermissionStatus::permanentlyDenied:
      if (goSetting)
        co_await goSetting();
      else
        co_await openAppSettings();
      break;
    case PermissionStatus::provisional:
      break;
  }
}

QCoro::Task<> CameraPermissionMixin::checkCameraAndHandlePermission() {
  // Tests the port itself before calling it: an unset one counts as no call holding the camera.
  if (permissionPorts().cameraOpenInCall && permissionPorts().cameraOpenInCall()) {
    toast(QStringLiteral("warning"), l10n::tr().cameraOccupied());
    co_return;
  }
  const std::function<QCoro::Task<>()> scan = [] { return run(permissionPorts().openScanner); };
  co_await SystemPermissionAction::instance().handlePermissionAction(scan, Permission::camera);
}

}  // namespace korvella::app::permissions

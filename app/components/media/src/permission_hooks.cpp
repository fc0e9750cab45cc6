/*
 * Connects the permission prompts to the running client by filling the function slots of a shared
 * ports object. A slot that is already set is left alone, so a replacement installed earlier
 * survives and a second call changes nothing. The camera and scanner slots look up the root
 * container and root router when called, not at installation, so both may be created later.
 */
#include "app/components/media/src/permission_hooks.h"

#include "app/components/dialogs/src/dialog_host.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/permissions/permissions.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::components {

bool cameraOpenInCall(provider::Container& container) {
  using L = bl::CallLifecycleState;
  const bl::CallSessionState& session = container.read(bl::currentCallSessionProvider);
  const bool live = session.lifecycle == L::preparing || session.lifecycle == L::joining ||
                    session.lifecycle == L::joined || session.lifecycle == L::reconnecting;
  // The room id is the key of the call info, so a live call without one counts as camera off.
  if (!live || session.roomId.empty()) return false;
  return container.read(bl::callInfoProvider(session.roomId)).cameraOn;
}

void installPermissionHooks() {
  auto& ports = app::permissions::permissionPorts();
  if (!ports.showDialog)
    ports.showDialog = [](QString message, QString okText, std::function<QCoro::Task<>()> onOk,
                          bool showCancel) -> QCoro::Task<std::optional<bool>> {
      ConfirmationOptions options;
      options.okText = okText;
      options.showCancel = showCancel;
      options.barrierDismissible = false;
      co_return co_await showConfirmationDialog(nullptr, std::move(onOk), std::move(message),
                                                l10n::tr().permissionTipsTitle(), std::move(options));
    };
  if (!ports.toast)
    ports.toast = [](const QString& kind, const QString& text) {
      design::Toast::instance()->toast(text, {{QStringLiteral("toastStyle"), kind}});
    };
  if (!ports.cameraOpenInCall)
    ports.cameraOpenInCall = [] {
      // With no root container there is no call to ask about, and the answer is false.
      provider::Container* c = provider::Container::root();
      return c && cameraOpenInCall(*c);
    };
  if (!ports.openScanner)
    ports.openScanner = []() -> QCoro::Task<> {
      // Without a router the task just ends and nothing opens.
      router::Router* router = utils::rootRouter();
      if (!router) co_return;
      (void)co_await router->push<QVariant>(routes::ScanQrCodeRoute{}.location());
    };
}

}  // namespace korvella::components

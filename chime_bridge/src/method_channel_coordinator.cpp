#include "chime_bridge/src/method_channel_coordinator.h"

#include <stdexcept>

#include "chime_bridge/src/platform/js_runtime_adapter.h"
#include "engine/src/channel_value_json.h"
#include "engine/src/method_channel.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"

namespace korvella::chime {

namespace {

Json toJson(const engine::ChannelValue& value) { return engine::channelValueToJson<Json>(value); }

bool granted(const char* request, const std::optional<MethodChannelResponse>& response) {
  const bool result = response && response->result;
  log::debug(std::string("Chime: ") + request + " result: " + (result ? "true" : "false"));
  return result;
}

}  // namespace

MethodChannelCoordinator& MethodChannelCoordinator::instance() {
  static MethodChannelCoordinator coordinator;
  return coordinator;
}

MethodChannelCoordinator::MethodChannelCoordinator(ChimeDiagnostics& diagnostics)
    : diagnostics_(diagnostics),
      eventBridge_(registry_),
      platformInvoker_([this](QString body) { return evaluate(std::move(body)); }, diagnostics) {}

MethodChannelCoordinator::~MethodChannelCoordinator() = default;

void MethodChannelCoordinator::attachMessenger(engine::Messenger* messenger) {
  channel_ = std::make_unique<engine::MethodChannel>(messenger, QString::fromLatin1(kChannelName),
                                                     engine::Messenger::Side::app);
  channel_->setMethodCallHandler([this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    eventBridge_.handleMethodCall(call.method.toStdString(), toJson(call.arguments));
    result->success();
  });
}

void MethodChannelCoordinator::setDesktopRuntime(ChimePlatformInvoker::RuntimeStarter starter,
                                                 ChimePlatformInvoker::PageVisibility visibility) {
  platformInvoker_.setRuntime(std::move(starter), std::move(visibility));
}

QCoro::Task<Json> MethodChannelCoordinator::evaluate(QString body) {
  // Held for the call, so a page host that lets go meanwhile does not pull the page from under it.
  const std::shared_ptr<ChimePageController> controller = pageController_;
  if (!controller) throw std::runtime_error("Desktop Chime WebView controller is not ready");
  co_return co_await controller->evaluateAsyncFunction(std::move(body));
}

QCoro::Task<std::optional<MethodChannelResponse>> MethodChannelCoordinator::callMethod(std::string method,
                                                                                       Json arguments) {
  MethodChannelResponse response = co_await platformInvoker_.invoke(method, std::move(arguments));
  // Not awaited: the line is written on its own.
  runDetached(diagnostics_.log(
      QStringLiteral("bridge.call"),
      QStringLiteral("method=%1 result=%2 error=%3 arguments=%4")
          .arg(QString::fromStdString(method), response.result ? QStringLiteral("true") : QStringLiteral("false"),
               QString::fromStdString(response.error.value_or("null")),
               QString::fromStdString(JsRuntimeAdapter::jsonText(response.arguments)))));
  co_return response;
}

QCoro::Task<std::optional<MethodChannelResponse>> MethodChannelCoordinator::requestAudioPermissionsDetailed() {
  co_return co_await callMethod("manageAudioPermissions");
}

QCoro::Task<bool> MethodChannelCoordinator::requestAudioPermissions() {
  co_return granted("requestAudioPermissions", co_await requestAudioPermissionsDetailed());
}

QCoro::Task<std::optional<MethodChannelResponse>> MethodChannelCoordinator::requestVideoPermissionsDetailed() {
  co_return co_await callMethod("manageVideoPermissions");
}

QCoro::Task<bool> MethodChannelCoordinator::requestVideoPermissions() {
  co_return granted("requestVideoPermissions", co_await requestVideoPermissionsDetailed());
}

QCoro::Task<bool> MethodChannelCoordinator::switchCamera() {
  const auto response = co_await callMethod("switchCamera");
  co_return response && response->result;
}

QCoro::Task<bool> MethodChannelCoordinator::sendMessage(MessageSendModel message) {
  Json arguments{{"topic", message.topic}, {"message", message.message}, {"lifetimeMs", nullptr}};
  if (message.lifetimeMs) arguments["lifetimeMs"] = *message.lifetimeMs;
  const auto response = co_await callMethod("sendMessage", std::move(arguments));
  co_return response && response->result;
}

QCoro::Task<std::optional<std::vector<ChimeAudioDevice>>> MethodChannelCoordinator::listAudioDevices() {
  const auto maps = co_await platformInvoker_.listAudioDevices();
  if (!maps) co_return std::nullopt;
  std::vector<ChimeAudioDevice> devices;
  devices.reserve(maps->size());
  for (const Json& map : *maps) devices.push_back(ChimeAudioDevice::fromMap(map));
  co_return devices;
}

void MethodChannelCoordinator::handleJSMessage(const std::string& event, const Json& data) {
  eventBridge_.handleMethodCall(event, data);
}

}  // namespace korvella::chime

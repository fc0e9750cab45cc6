#include "app/pages/mini_program/mini_program_bridge.h"

#include <QtCore/QRegularExpression>

#include "engine/src/channel_value_json.h"

namespace korvella::mini_program {

Json channelValueToJson(const engine::ChannelValue& value) { return engine::channelValueToJson<Json>(value); }

std::string jsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace {

// A text entry or absent; a present entry of another kind makes the message malformed.
bool optionalText(const Json& object, const char* key, QString& out) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) return false;
  out = QString::fromStdString(it->get<std::string>());
  return true;
}

}  // namespace

std::optional<MiniProgramBridgeRequest> MiniProgramBridgeRequest::fromJson(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  MiniProgramBridgeRequest request;
  const auto method = object.find("method");
  if (method != object.end() && method->is_string()) {
    request.method = QString::fromStdString(method->get<std::string>());
    if (!optionalText(object, "id", request.id) || !optionalText(object, "sdkVersion", request.sdkVersion))
      return std::nullopt;
    const auto params = object.find("params");
    if (params != object.end() && params->is_object()) request.params = *params;
    return request;
  }
  const auto api = object.find("api");
  if (api == object.end() || !api->is_string() || api->get<std::string>().empty()) return std::nullopt;
  request.method = QString::fromStdString(api->get<std::string>());
  if (!optionalText(object, "callback", request.id)) return std::nullopt;
  const auto data = object.find("data");
  if (data != object.end() && data->is_object())
    request.params = *data;
  else
    request.params = Json{{"data", data != object.end() ? *data : Json(nullptr)}};
  return request;
}

std::optional<MiniProgramBridgeRequest> MiniProgramBridgeRequest::fromRaw(const engine::ChannelValue& raw) {
  try {
    if (const auto* text = raw.get<QString>()) {
      const Json parsed = Json::parse(text->toStdString(), nullptr, false);
      if (parsed.is_discarded()) return std::nullopt;
      return fromJson(parsed);
    }
    if (raw.is<engine::ChannelMap>()) return fromJson(channelValueToJson(raw));
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

MiniProgramCodedError::MiniProgramCodedError(QString code, QString message)
    : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
      code_(std::move(code)),
      message_(std::move(message)) {}

Json MiniProgramBridgeResponse::success(const Json& data, const QString& id) {
  return Json{{"id", id.toStdString()}, {"success", true}, {"data", data}};
}

Json MiniProgramBridgeResponse::failure(const QString& code, const QString& id, const QString& message) {
  return Json{{"id", id.toStdString()},
              {"success", false},
              {"error", Json{{"code", code.toStdString()}, {"message", message.toStdString()}}}};
}

QString buildMiniProgramReplyScript(const QString& id, const Json& response) {
  return QStringLiteral("window.__kvl_resolve && window.__kvl_resolve(") +
         QString::fromStdString(jsonText(Json(id.toStdString()))) + QStringLiteral(", ") +
         QString::fromStdString(jsonText(response)) + QStringLiteral(");");
}

bool MiniProgramHostState::setHeaderColor(const QString& hex) {
  static const QRegularExpression pattern(QStringLiteral("^#([A-Fa-f0-9]{6})$"));
  const auto match = pattern.match(hex);
  if (!match.hasMatch()) throw std::invalid_argument("Expected #RRGGBB");
  const QColor colour = QColor::fromRgb(QRgb(0xFF000000u | match.captured(1).toUInt(nullptr, 16)));
  if (headerColor_ && *headerColor_ == colour) return false;
  headerColor_ = colour;
  emit changed();
  return true;
}

void MiniProgramHostState::showBackButton() {
  if (backButtonVisible_) return;
  backButtonVisible_ = true;
  emit changed();
}

void MiniProgramHostState::hideBackButton() {
  if (!backButtonVisible_) return;
  backButtonVisible_ = false;
  emit changed();
}

QCoro::Task<Json> handleMiniProgramRequest(MiniProgramBridgeRequest request, MiniProgramLaunchContext context,
                                           MiniProgramHostOperations host, MiniProgramStandardApi api) {
  Json params = request.params;
  params["sdkVersion"] = request.sdkVersion.toStdString();
  try {
    Json data = co_await api(request.method, std::move(params), std::move(context), std::move(host));
    co_return MiniProgramBridgeResponse::success(data, request.id);
  } catch (const MiniProgramBridgeException& e) {
    co_return MiniProgramBridgeResponse::failure(e.code(), request.id, e.message());
  } catch (const std::exception& e) {
    co_return MiniProgramBridgeResponse::failure(QStringLiteral("INTERNAL_ERROR"), request.id,
                                                 QString::fromUtf8(e.what()));
  }
}

}  // namespace korvella::mini_program

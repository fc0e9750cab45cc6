// The mini-program bridge: the request a page posts, the reply evaluated back into it, the errors a call rejects
// with, and the per-window header state two of the calls change.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "data_access_layer/src/models/user.h"
#include "engine/src/channel_value.h"

namespace korvella::mini_program {

using Json = nlohmann::ordered_json;

// Channel values to JSON: maps to objects, lists to arrays; bytes become text.
Json channelValueToJson(const engine::ChannelValue& value);
// JSON text of any value; text that is not valid UTF-8 is replaced rather than thrown on.
std::string jsonText(const Json& json);

struct MiniProgramBridgeRequest {
  QString id;  // empty: no reply is delivered
  QString method;
  Json params = Json::object();
  QString sdkVersion;

  // A JSON text of an object or a map, in the current or the legacy ("api"/"callback"/"data") form; nothing for
  // anything else, including present ids or versions that are not text. Never throws.
  static std::optional<MiniProgramBridgeRequest> fromRaw(const engine::ChannelValue& raw);
  static std::optional<MiniProgramBridgeRequest> fromJson(const Json& object);
};

// An error with an upper-case code and an English message; its text is code, ": ", message.
class MiniProgramCodedError : public std::runtime_error {
 public:
  MiniProgramCodedError(QString code, QString message);
  const QString& code() const { return code_; }
  const QString& message() const { return message_; }

 private:
  QString code_;
  QString message_;
};

// What a call rejects its request with; the bridge answers it as a failure with this code and message.
class MiniProgramBridgeException : public MiniProgramCodedError {
 public:
  using MiniProgramCodedError::MiniProgramCodedError;
};

struct MiniProgramBridgeResponse {
  static Json success(const Json& data, const QString& id);
  static Json failure(const QString& code, const QString& id, const QString& message);
};

// The script that hands a reply to the page's runtime.
QString buildMiniProgramReplyScript(const QString& id, const Json& response);

// The header state of one open mini program: whether the back button shows and the colour it asked for.
class MiniProgramHostState : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool backButtonVisible() const { return backButtonVisible_; }
  std::optional<QColor> headerColor() const { return headerColor_; }
  // "#RRGGBB" in either case; anything else throws std::invalid_argument "Expected #RRGGBB". True when changed.
  bool setHeaderColor(const QString& hex);
  void showBackButton();
  void hideBackButton();

 signals:
  void changed();

 private:
  bool backButtonVisible_ = false;
  std::optional<QColor> headerColor_;
};

// What the host knew when it opened the mini program; a snapshot, later changes are not seen.
struct MiniProgramLaunchContext {
  std::optional<QString> communityId, channelId, botId;
  std::optional<models::UserStruct> user;
  std::optional<Json> community;
};

// The host's side of the standard API, supplied by the window or page.
struct MiniProgramHostOperations {
  std::function<Json()> getSystemInfo;
  std::function<Json()> getCommunityInfo;
  std::function<std::optional<QString>()> readClipboardText;
  std::function<QCoro::Task<std::optional<QString>>(Json params)> popupSelector;
  std::function<QString(QString url)> startDownload;
  std::function<void(QString taskId)> abortDownload;
  std::function<bool(QString hex)> setHeaderColor;
  std::function<void()> showBackButton;
  std::function<void()> hideBackButton;
};

using MiniProgramStandardApi = std::function<QCoro::Task<Json>(
    QString method, Json params, MiniProgramLaunchContext context, MiniProgramHostOperations host)>;

// Runs one request through `api` and gives the response to deliver (Json null: nothing to send back).
QCoro::Task<Json> handleMiniProgramRequest(MiniProgramBridgeRequest request, MiniProgramLaunchContext context,
                                           MiniProgramHostOperations host, MiniProgramStandardApi api);

}  // namespace korvella::mini_program

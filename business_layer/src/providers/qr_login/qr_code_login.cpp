/*
 * Drives a QR sign-in from the code request to the confirmed result. A request first stops the
 * timer and closes the old stream, then awaits the device data and the code, starts the expiry
 * timer and opens the code's event stream. Messages from that stream show the scan, request a
 * replacement code, sign in or end in Expired. The coroutines run unawaited, so after a wait they
 * test a QPointer before they touch members, and stopped_ or generation_ before they report
 * anything.
 */
#include "business_layer/src/providers/qr_login/qr_code_login.h"

#include <QtCore/QRegularExpression>

#include <charconv>
#include <climits>
#include <exception>

#include "business_layer/src/providers/user/login_state.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "data_access_layer/src/api/auth_api.h"
#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/record_support.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {
// What the service is told about the device; the service keys its behaviour on these values.
constexpr const char* kBrand = "windows";
constexpr const char* kOs = "windows";

// Takes the whole text or nothing: "120" gives 120, while "", "12s", " 12" and a number beyond
// int64_t give nullopt. from_chars alone would read "12s" as 12, hence the test that it reached
// the end.
std::optional<int64_t> decimal(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}
}  // namespace

UserPayload UserPayload::fromJson(const Json& json) {
  UserPayload p;
  if (!json.is_object()) return p;
  p.avatar = rj::stringOr(json, "avatar");
  p.nickname = rj::stringOr(json, "nickname");
  p.status = rj::intOr(json, "status", 0);
  return p;
}

SSEModel SSEModel::fromJson(const Json& json) {
  const auto cmd = json.find("cmd");
  if (cmd == json.end() || !cmd->is_number_integer()) throw SseStreamError("stream message without an integer cmd");
  SSEModel m;
  m.cmd = cmd->get<int64_t>();
  const auto it = json.find("payload");
  // A missing payload becomes null. With cmd 1 that yields a UserPayload of status 0, which
  // onMessage() answers by requesting a replacement code.
  const Json payload = it == json.end() ? Json() : *it;
  if (m.cmd == 1)
    m.payload = UserPayload::fromJson(payload);
  else if (m.cmd == 2)
    m.payload = models::SignUpResult::fromJson(payload);
  else
    m.payload = payload;
  return m;
}

QString truncateAdvanced(const QString& text) {
  QString out;
  int weight = 0;
  for (const QChar unit : text) {
    // The weight is tested before the unit is added: ten ideographs (20) stay whole, an eleventh
    // (22) becomes the dots, which are not weighed themselves.
    weight += unit.unicode() >= 0x4E00 && unit.unicode() <= 0x9FA5 ? 2 : 1;
    if (weight > 20) {
      out += QStringLiteral("...");
      break;
    }
    out += unit;
  }
  return out;
}

QString sseAddressOf(const QString& apiHost, const std::string& code) {
  static const QRegularExpression segment(QStringLiteral("^[A-Za-z0-9_-]+$"));
  const QString c = QString::fromStdString(code);
  if (!segment.match(c).hasMatch()) return {};
  QString host = apiHost;
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host + QStringLiteral("/v1/sse/") + c;
}

std::function<qint64()>& QrCodeLogin::clock() {
  static std::function<qint64()> now = [] { return QDateTime::currentMSecsSinceEpoch(); };
  return now;
}

QrCodeLogin::QrCodeLogin(QObject* parent) : QObject(parent) {
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, [this] { expire(); });
}

QrCodeLogin::~QrCodeLogin() { stop(); }

void QrCodeLogin::start() {
  if (started_ || stopped_) return;
  started_ = true;
  refreshQrCode(std::nullopt);
}

void QrCodeLogin::refresh() {
  if (!stopped_) refreshQrCode(std::nullopt);
}

void QrCodeLogin::rescan() {
  if (!stopped_) refreshQrCode(code_.empty() ? std::nullopt : std::optional<std::string>(code_));
}

void QrCodeLogin::stop() {
  if (stopped_) return;
  stopped_ = true;
  ++generation_;
  expiry_.stop();
  closeStream();
}

void QrCodeLogin::setState(QrCodeType state) {
  state_ = state;
  emit changed();
}

void QrCodeLogin::expire() { setState(Expired); }

// Clears stream_ before closing, so a nested call returns at once. deleteLater is needed because
// the stream's own callbacks lead here, and its code still runs after they return.
void QrCodeLogin::closeStream() {
  if (!stream_) return;
  SseService* stream = stream_;
  stream_ = nullptr;
  stream->close();
  stream->deleteLater();
  emit changed();
}

void QrCodeLogin::startExpirationTimer(int64_t generatedTimestamp, int64_t expireSeconds) {
  expiry_.stop();
  const int64_t now = clock()() / 1000;
  // Seconds left: created at 1000, valid for 60, now 1020 leaves 40, so a timer of 40000 ms. The
  // 128-bit type keeps the service's numbers from overflowing here and in the product below, which
  // is capped because QTimer takes an int.
  const __int128 remaining = __int128(generatedTimestamp) + expireSeconds - now;
  if (remaining <= 0) {
    expire();
    return;
  }
  const __int128 ms = remaining * 1000;
  expiry_.start(int(ms > INT_MAX ? INT_MAX : ms));
}

QCoro::Task<> QrCodeLogin::refreshQrCode(std::optional<std::string> resetCode) {
  // Makes earlier requests stale: of several overlapping calls, just the last passes the checks
  // below.
  const std::uint64_t generation = ++generation_;
  const QPointer<QrCodeLogin> self(this);
  expiry_.stop();
  closeStream();
  setState(Loading);
  try {
    const QString deviceId = co_await getDeviceId();
    const QString deviceModel = co_await getDeviceModel();
    const QString deviceName = co_await DeviceUtils::getDeviceName();
    // None of the three awaits above uses a member, so one check after them is enough. self comes
    // first because isCurrent() reads the object.
    if (!self || !self->isCurrent(generation)) co_return;
    const api::AuthApi api(dal::dio());
    auto result = co_await api.authQrcode(resetCode, std::string(kBrand), std::string(kOs), deviceId.toStdString(),
                                          deviceModel.toStdString(), deviceName.toStdString());
    if (!self || !self->isCurrent(generation)) co_return;
    if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
    if (!result.data) throw dal::HttpResultMissingDataError();
    const api::AuthQrcodeResult& qr = *result.data;
    const auto generated = decimal(qr.time);
    if (!generated) throw SseStreamError("code without a decimal creation time");
    const QString address = sseAddressOf(dal::apiHost(), qr.code);
    if (address.isEmpty()) throw SseStreamError("code that is not one path segment");
    // Stored once the checks have passed: a refused answer leaves the former code in place, and
    // rescan() would still send it as the reset code.
    code_ = qr.code;
    content_ = qr.content;
    scanned_ = {};
    // Waiting must come before the timer: for a code already past its time, startExpirationTimer()
    // sets Expired at once, and a later Waiting would hide it.
    setState(Waiting);
    startExpirationTimer(*generated, qr.expire);
    stream_ = new SseService(QUrl(address), this);
    SseService::Listener listener;
    listener.onMessage = [this](const Json& message) { onMessage(message); };
    listener.onError = [this](const QString& failure) {
      log::info("qr sign-in stream failed: " + failure.toStdString());
      expiry_.stop();
      expire();
      closeStream();
    };
    stream_->listen(std::move(listener));
    stream_->connect();
    emit changed();
  } catch (const std::exception& e) {
    if (!self || !self->isCurrent(generation)) co_return;
    // Not the failure's text: a transport error may name the request, whose query holds the reset code.
    log::info(std::string("qr sign-in code request failed: ") +
              (dynamic_cast<const SseStreamError*>(&e) ? e.what() : "the request or its answer"));
    expire();
    closeStream();
  }
}

QCoro::Task<> QrCodeLogin::onMessage(Json message) {
  if (message.empty()) co_return;  // no usable data: the code may still expire by time
  expiry_.stop();
  emit changed();
  const QPointer<QrCodeLogin> self(this);
  try {
    SSEModel model = SSEModel::fromJson(message);
    if (const auto* user = std::get_if<UserPayload>(&model.payload)) {
      if (user->status == 1) {
        scanned_ = *user;
        setState(Scan);
      } else {
        // This closes the stream whose message is being handled; SseService sees closed_ after the
        // callback and delivers nothing more.
        refreshQrCode(code_);
      }
    } else if (auto* result = std::get_if<models::SignUpResult>(&model.payload)) {
      // The flag stays set after a success, so a second result is ignored; a failure clears it
      // below, and a later result can be tried.
      if (signingIn_) co_return;  // one sign-in per panel
      signingIn_ = true;
      const std::uint64_t generation = generation_;
      try {
        co_await obtainTokenSuccess(std::move(*result));
      } catch (...) {
        if (self) self->signingIn_ = false;
        throw;
      }
      // generation dates from before the wait, so a refresh or stop() in the meantime suppresses
      // the signal, although the sign-in itself has run.
      if (self && !stopped_ && generation == generation_) emit signedIn();
    } else {
      setState(Expired);
    }
  } catch (const AccountBannedException& e) {
    if (self && !stopped_) emit accountBanned(QString::fromStdString(e.userId), e.until);
  } catch (const std::exception& e) {
    if (!self || stopped_) co_return;
    log::info(std::string("qr sign-in message not usable: ") + e.what());
    setState(Expired);
  }
}

}  // namespace korvella::bl

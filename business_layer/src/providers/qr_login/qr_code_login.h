// QR-code sign-in: asks the service for a code, follows it on the code's event stream, knows who scanned it and
// signs in with the result a confirming phone sends. One instance belongs to one panel on screen.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/qr_login/sse_service.h"
#include "data_access_layer/src/models/account_bodies.h"

namespace korvella::bl {

// The user who scanned the code.
struct UserPayload {
  std::string avatar;
  std::string nickname;
  int64_t status = 0;  // 1: scanned, waiting for the confirmation
  static UserPayload fromJson(const Json& json);
  bool operator==(const UserPayload&) const = default;
};

// One stream message: cmd 1 carries a UserPayload, cmd 2 a sign-in result, any other cmd the raw payload.
struct SSEModel {
  int64_t cmd = 0;
  std::variant<UserPayload, models::SignUpResult, Json> payload;
  // SseStreamError when "cmd" is missing or not an integer.
  static SSEModel fromJson(const Json& json);
};

// The text cut for display: ideographs U+4E00..U+9FA5 weigh 2, every other UTF-16 unit 1; past a weight of 20
// the rest becomes "...".
QString truncateAdvanced(const QString& text);

// The stream address of an issued code; empty unless the code is one path segment of letters, digits, '-', '_'.
QString sseAddressOf(const QString& apiHost, const std::string& code);

class QrCodeLogin : public QObject {
  Q_OBJECT
  Q_PROPERTY(int state READ state NOTIFY changed FINAL)
  Q_PROPERTY(QString content READ content NOTIFY changed FINAL)
  Q_PROPERTY(QString nickname READ nickname NOTIFY changed FINAL)
  Q_PROPERTY(QString avatar READ avatar NOTIFY changed FINAL)
  Q_PROPERTY(bool streamOpen READ streamOpen NOTIFY changed FINAL)
  Q_PROPERTY(bool timerActive READ timerActive NOTIFY changed FINAL)
 public:
  enum QrCodeType { None = -1, Loading = 0, Waiting, Scan, Expired };
  Q_ENUM(QrCodeType)

  explicit QrCodeLogin(QObject* parent = nullptr);
  ~QrCodeLogin() override;

  int state() const { return state_; }
  QString content() const { return QString::fromStdString(content_); }
  QString code() const { return QString::fromStdString(code_); }
  // Shortened for display.
  QString nickname() const { return truncateAdvanced(QString::fromStdString(scanned_.nickname)); }
  QString avatar() const { return QString::fromStdString(scanned_.avatar); }
  bool streamOpen() const { return stream_ && stream_->isOpen(); }
  bool timerActive() const { return expiry_.isActive(); }

  // The first display: one request without a reset code. Later calls do nothing.
  Q_INVOKABLE void start();
  // "refresh" on an expired code: a new code, no reset code.
  Q_INVOKABLE void refresh();
  // "It's not me": a new code that replaces the current one.
  Q_INVOKABLE void rescan();
  // The panel leaves: the stream closes and the timer stops; nothing that is still running acts afterwards.
  Q_INVOKABLE void stop();

  // Milliseconds since the epoch; tests set their own.
  static std::function<qint64()>& clock();

 signals:
  void changed();
  // The confirmed sign-in is stored; the panel goes home if it is still shown.
  void signedIn();
  // The confirmed account is banned: nothing was stored.
  void accountBanned(const QString& userId, const QDateTime& until);

 private:
  QCoro::Task<> refreshQrCode(std::optional<std::string> resetCode);
  QCoro::Task<> onMessage(Json message);
  void startExpirationTimer(int64_t generatedTimestamp, int64_t expireSeconds);
  void setState(QrCodeType state);
  void expire();
  void closeStream();
  bool isCurrent(std::uint64_t generation) const { return !stopped_ && generation == generation_; }

  QrCodeType state_ = None;
  std::string code_, content_;
  UserPayload scanned_;
  SseService* stream_ = nullptr;
  QTimer expiry_;
  // Each request counts up; an answer for an older one is dropped, so only the newest code ever opens a stream.
  std::uint64_t generation_ = 0;
  bool started_ = false;
  bool signingIn_ = false;
  bool stopped_ = false;
};

}  // namespace korvella::bl

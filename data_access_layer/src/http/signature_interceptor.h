// Stamps every request of the main API client with the application key, a
// fresh nonce and time, and the XXH3-64 signature over them.
#pragma once

#include <QtCore/QString>

#include <chrono>
#include <functional>

#include "data_access_layer/src/http/http_client.h"

namespace korvella::dal {

// Deployment settings shared with the service. The secret is never sent or logged.
struct SigningKeys {
  QString appKey;
  QString secret;

  // The values this build was configured with.
  static SigningKeys configured();
};

// Percent-encodes as a URI component: all but letters, digits and -_.!~*'() .
QByteArray encodeUriComponent(const QString& text);
// XXH3-64 (seed 0) of the percent-encoded text, lower-case hex without leading zeros.
QString xxh3(const QString& text);
// UTC "yyyy-MM-dd HH:mm:ss.mmm[uuu]Z"; microseconds only when not zero.
QString requestTimeText(std::chrono::system_clock::time_point time);

QString buildSignatureString(const QString& appKey, const QString& authorization, const QString& nonce,
                             const QString& body, const QString& timestamp, const QString& secret, const QString& url);

class SignatureInterceptor : public Interceptor {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using NonceSource = std::function<QString()>;

  explicit SignatureInterceptor(SigningKeys keys, Clock clock = {}, NonceSource nonce = {});
  QCoro::Task<void> onRequest(RequestOptions& options, HttpClient& client) override;

  // Signs in place; never throws (a failure leaves the headers set so far).
  void sign(RequestOptions& options) const;

 private:
  SigningKeys keys_;
  Clock clock_;
  NonceSource nonce_;
};

}  // namespace korvella::dal

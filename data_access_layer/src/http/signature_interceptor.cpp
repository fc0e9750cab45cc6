#include "data_access_layer/src/http/signature_interceptor.h"

#include <QtCore/QUuid>

#include <chrono>
#include <cstdio>

#include <xxhash.h>

#include "extensions/src/logger.h"

#ifndef KORVELLA_APP_KEY
#error "KORVELLA_APP_KEY must be defined by the build"
#endif
#ifndef KORVELLA_SIGNING_SECRET
#error "KORVELLA_SIGNING_SECRET must be defined by the build"
#endif

namespace korvella::dal {

SigningKeys SigningKeys::configured() {
  return SigningKeys{QStringLiteral(KORVELLA_APP_KEY), QStringLiteral(KORVELLA_SIGNING_SECRET)};
}

QByteArray encodeUriComponent(const QString& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  const QByteArray utf8 = text.toUtf8();
  // Written through a pointer into room for the worst case: every request's signature text goes through here,
  // and appending byte by byte cost more than the hash.
  QByteArray out(utf8.size() * 3, Qt::Uninitialized);
  char* to = out.data();
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                      c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' || c == '(' || c == ')';
    if (keep) {
      *to++ = char(c);
    } else {
      *to++ = '%';
      *to++ = hex[c >> 4];
      *to++ = hex[c & 0xF];
    }
  }
  out.truncate(to - out.constData());
  return out;
}

QString xxh3(const QString& text) {
  const QByteArray encoded = encodeUriComponent(text);
  const XXH64_hash_t digest = XXH3_64bits(encoded.constData(), size_t(encoded.size()));
  return QString::number(quint64(digest), 16);
}

QString requestTimeText(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto micros = duration_cast<microseconds>(time.time_since_epoch()).count();
  qint64 seconds = micros / 1000000;
  qint64 fraction = micros % 1000000;
  if (fraction < 0) {
    fraction += 1000000;
    seconds -= 1;
  }
  // Written by hand: a QDateTime format string cost more than the rest of the signature.
  const sys_seconds instant{std::chrono::seconds(seconds)};
  const auto day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss clock{instant - day};
  char text[48];
  int n = std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d.%03lld", int(date.year()),
                        unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                        int(clock.minutes().count()), int(clock.seconds().count()), (long long)(fraction / 1000));
  if (fraction % 1000 != 0)
    n += std::snprintf(text + n, sizeof text - size_t(n), "%03lld", (long long)(fraction % 1000));
  text[n++] = 'Z';
  return QString::fromLatin1(text, n);
}

QString buildSignatureString(const QString& appKey, const QString& authorization, const QString& nonce,
                             const QString& body, const QString& timestamp, const QString& secret, const QString& url) {
  return QStringLiteral("AppKey=") + appKey + QStringLiteral("&Authorization=") + authorization +
         QStringLiteral("&Nonce=") + nonce + QStringLiteral("&RequestBody=") + body + QStringLiteral("&Timestamp=") +
         timestamp + QStringLiteral("&Secret=") + secret + QStringLiteral("&url=") + url;
}

SignatureInterceptor::SignatureInterceptor(SigningKeys keys, Clock clock, NonceSource nonce)
    : keys_(std::move(keys)), clock_(std::move(clock)), nonce_(std::move(nonce)) {
  if (!clock_) clock_ = [] { return std::chrono::system_clock::now(); };
  if (!nonce_) nonce_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
}

QCoro::Task<void> SignatureInterceptor::onRequest(RequestOptions& options, HttpClient&) {
  sign(options);
  co_return;
}

void SignatureInterceptor::sign(RequestOptions& options) const {
  try {
    const QString nonce = nonce_();
    const QString time = requestTimeText(clock_());
    setHeader(options.headers, "x-appkey", keys_.appKey.toUtf8());
    setHeader(options.headers, "x-nonce", nonce.toUtf8());
    setHeader(options.headers, "x-request-time", time.toUtf8());
    const QString authorization = QString::fromUtf8(options.header("authorization"));
    QString body = options.body.render();
    const QString text = buildSignatureString(keys_.appKey, authorization, nonce, body, time, keys_.secret,
                                              options.target());
    // The text signed is the text sent: kept, so that sending does not write the JSON out again.
    if (!options.body.isEmpty()) options.body = RequestBody::text(std::move(body));
    setHeader(options.headers, "x-signature", xxh3(text).toLatin1());
  } catch (const std::exception&) {
    // The service decides about a request we could not sign completely.
    log::warning("Signing a request failed; it is sent as it is.");
  }
}

}  // namespace korvella::dal
